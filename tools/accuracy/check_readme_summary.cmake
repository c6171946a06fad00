# The summary of mirel's accuracy in README.md must carry the figures of the
# report's summary in docs/accuracy/README.md, function by function (both are
# written by tools/accuracy_report.py from one measurement).
#
#   cmake -DREADME=README.md -DREPORT=docs/accuracy/README.md -P check_readme_summary.cmake

cmake_minimum_required(VERSION 3.25)

# NAME -> "cases | max | mean | correctly rounded | within 1 ulp | wrong kind"
# for the rows of TEXT whose first cell matches LINK (with NAME as group 1).
function(summary_rows text link out_names)
  set(cell "[^|\n]*\\|")
  set(six_cells "(${cell}${cell}${cell}${cell}${cell}${cell})")  # no {6} in CMake's regex
  string(REGEX MATCHALL "\n\\| ${link} \\|${six_cells}" rows "${text}")
  set(names "")
  foreach(row IN LISTS rows)
    string(REGEX MATCH "^\n\\| ${link} \\|${six_cells}" row "${row}")
    set(name "${CMAKE_MATCH_1}")
    string(REGEX REPLACE "[ \t]+" " " cells "${CMAKE_MATCH_2}")
    list(APPEND names ${name})
    set(figures_${name} "${cells}" PARENT_SCOPE)
  endforeach()
  set(${out_names} "${names}" PARENT_SCOPE)
endfunction()

file(READ "${README}" readme)
file(READ "${REPORT}" report)
string(FIND "${readme}" "<!-- accuracy summary: written by" begin)
string(FIND "${readme}" "<!-- end of accuracy summary -->" end)
if(begin EQUAL -1 OR end LESS begin)
  message(FATAL_ERROR "${README} has no accuracy summary between its markers")
endif()
math(EXPR length "${end} - ${begin}")
string(SUBSTRING "${readme}" ${begin} ${length} readme)

summary_rows("${report}" "\\[([a-z0-9_]+)\\]\\(#[a-z0-9_]+\\)" measured)
foreach(name IN LISTS measured)
  set(report_${name} "${figures_${name}}")
endforeach()
summary_rows("${readme}" "\\[`mirel_([a-z0-9_]+)f`\\]\\(docs/accuracy/README\\.md#[a-z0-9_]+\\)" shown)

set(failures "")
list(LENGTH measured count)
if(count EQUAL 0)
  string(APPEND failures "\n  no summary rows in ${REPORT}")
endif()
foreach(name IN LISTS measured)
  if(NOT name IN_LIST shown)
    string(APPEND failures "\n  ${name}: not in the summary of README.md")
  elseif(NOT figures_${name} STREQUAL report_${name})
    string(APPEND failures "\n  ${name}: README.md |${figures_${name}}, the report |${report_${name}}")
  endif()
endforeach()
foreach(name IN LISTS shown)
  if(NOT name IN_LIST measured)
    string(APPEND failures "\n  ${name}: in README.md but not in the report")
  endif()
endforeach()
if(NOT failures STREQUAL "")
  message(FATAL_ERROR "README.md's accuracy summary differs from docs/accuracy/README.md "
    "(run /usr/bin/python3 tools/accuracy_report.py):${failures}")
endif()
message(STATUS "README.md shows the report's figures for all ${count} functions")
