# Writes the manual page mirel(3) from the public header, so that the
# functions are documented in one place only: the comment directly above each
# declaration in mirel.h.
#
#   cmake -DHEADER=include/mirel.h -DVERSION=1.0.0 [-DDATE=2026-12-21]
#         [-DEXAMPLE=example.c -DEXAMPLE_OUTPUT=example.out]
#         -DOUTPUT=man3/mirel.3 -P mirel_manual.cmake
#
# Beside OUTPUT it leaves a link NAME.3 -> mirel.3 for every function NAME,
# so that "man NAME" finds the page. The program EXAMPLE and what it prints,
# EXAMPLE_OUTPUT, make the section EXAMPLES.
#
# How the header is read:
#   - its first comment describes the library (DESCRIPTION);
#   - a banner comment "/* ---- Title ---- */" opens a section; text below the
#     title line in the same comment introduces the section;
#   - a comment followed by nothing but white space and declarations
#     "TYPE mirel_NAME(...) ...;" (TYPE float, int or const char*) documents
#     those declarations;
#   - any other comment on a line of its own, after the first banner, is
#     prose of its section; comments on a line of code and the preprocessor
#     part before the first banner are not part of the page.
# Inside a comment, a blank line separates paragraphs, and lines indented
# further than their comment are shown as they stand (formulas, examples).

cmake_minimum_required(VERSION 3.25)

foreach(var HEADER VERSION OUTPUT)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "mirel_manual.cmake: ${var} is not set")
  endif()
endforeach()
if(NOT DEFINED DATE)
  set(DATE "")
endif()
foreach(var EXAMPLE EXAMPLE_OUTPUT)
  if(NOT DEFINED ${var})
    set(${var} "")
  endif()
endforeach()

# Text of one line for troff: backslashes and hyphens as troff escapes, a few
# non-ASCII signs by name, and a leading control character neutralised.
function(troff_escape text out)
  string(REPLACE "\\" "\\e" text "${text}")
  string(REPLACE "-" "\\-" text "${text}")
  string(REPLACE "±" "\\(+-" text "${text}")
  string(REPLACE "≤" "\\(<=" text "${text}")
  string(REPLACE "≥" "\\(>=" text "${text}")
  string(REPLACE "−" "\\-" text "${text}")
  string(REPLACE "π" "\\(*p" text "${text}")
  string(REPLACE "…" "..." text "${text}")
  if(text MATCHES "^[.']")
    set(text "\\&${text}")
  endif()
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

# The lines of a comment without its delimiters: a leading " * " is removed,
# and continuation lines lose the indentation of the comment's text.
function(comment_lines comment out)
  string(REGEX REPLACE "^/\\*+" "" comment "${comment}")
  string(REGEX REPLACE "\\*+/$" "" comment "${comment}")
  string(REPLACE ";" "@semicolon@" comment "${comment}")
  string(REPLACE "[" "@open@" comment "${comment}")
  string(REPLACE "]" "@close@" comment "${comment}")
  string(REPLACE "\n" ";" raw "${comment}")
  set(lines "")
  set(first TRUE)
  foreach(line IN LISTS raw)
    string(REPLACE "@semicolon@" ";" line "${line}")
    if(first)
      string(REGEX REPLACE "^ " "" line "${line}")
      set(first FALSE)
    elseif(line MATCHES "^[ \t]*\\*( |$)")
      string(REGEX REPLACE "^[ \t]*\\* ?" "" line "${line}")
    else()
      string(REGEX REPLACE "^   " "" line "${line}")
    endif()
    string(REGEX REPLACE "[ \t]+$" "" line "${line}")
    string(REPLACE ";" "@semicolon@" line "${line}")
    list(APPEND lines "${line}")
  endforeach()
  set(${out} "${lines}" PARENT_SCOPE)
endfunction()

# troff for comment lines: paragraphs filled, indented lines kept as they are.
function(troff_paragraphs lines out)
  set(body "")
  set(verbatim FALSE)
  set(started FALSE)
  set(pending_break FALSE)
  foreach(line IN LISTS lines)
    string(REPLACE "@semicolon@" ";" line "${line}")
    string(REPLACE "@open@" "[" line "${line}")
    string(REPLACE "@close@" "]" line "${line}")
    if(line STREQUAL "")
      set(pending_break ${started})
      continue()
    endif()
    if(line MATCHES "^[ \t]")
      set(indented TRUE)
    else()
      set(indented FALSE)
    endif()
    if(verbatim AND (NOT indented OR pending_break))
      string(APPEND body ".fi\n.RE\n")
      set(verbatim FALSE)
    endif()
    if(pending_break)
      string(APPEND body ".sp\n")
      set(pending_break FALSE)
    endif()
    if(indented AND NOT verbatim)
      string(APPEND body ".RS 2\n.nf\n")
      set(verbatim TRUE)
      string(REGEX MATCH "^[ \t]+" margin "${line}")
    endif()
    if(verbatim)
      # The block keeps its own indentation relative to its first line.
      string(FIND "${line}" "${margin}" at)
      if(at EQUAL 0)
        string(LENGTH "${margin}" width)
        string(SUBSTRING "${line}" ${width} -1 line)
      else()
        string(STRIP "${line}" line)
      endif()
    endif()
    troff_escape("${line}" line)
    string(APPEND body "${line}\n")
    set(started TRUE)
  endforeach()
  if(verbatim)
    string(APPEND body ".fi\n.RE\n")
  endif()
  set(${out} "${body}" PARENT_SCOPE)
endfunction()

# A declaration as a .BI request: types in bold, parameter names in italics.
function(troff_declaration decl out)
  string(REGEX REPLACE "[ \t\n]+" " " decl "${decl}")
  string(REGEX MATCH "^(.*\\() *(.*[^ ]) *\\)$" whole "${decl}")
  set(head "${CMAKE_MATCH_1}")
  set(params "${CMAKE_MATCH_2}")
  set(request ".BI \"${head}")
  string(REPLACE "," ";" params "${params}")
  set(separator "")
  foreach(param IN LISTS params)
    string(STRIP "${param}" param)
    if(param MATCHES "^(.*[ *])([A-Za-z_][A-Za-z0-9_]*)$")
      string(STRIP "${CMAKE_MATCH_1}" type)
      set(name "${CMAKE_MATCH_2}")
      string(APPEND request "${separator}${type} \" ${name} \"")
    else()
      string(APPEND request "${separator}${param}")
    endif()
    set(separator ", ")
  endforeach()
  string(APPEND request ");\"")
  set(${out} "${request}" PARENT_SCOPE)
endfunction()

# The comment waiting to see what follows it becomes prose of its section.
macro(flush_prose)
  if(NOT pending_comment STREQUAL "")
    comment_lines("${pending_comment}" lines)
    troff_paragraphs("${lines}" prose)
    string(APPEND section_${section_count}_text ".PP\n${prose}")
    set(pending_comment "")
  endif()
endmacro()

# The declarations of the current group as one entry of the current section,
# described by the pending comment if there is one.
macro(add_entry)
  if(NOT group STREQUAL "")
    if(section_count EQUAL 0)
      set(section_count 1)
      set(section_1_title "Functions")
      set(section_1_text "")
      list(APPEND sections 1)
    endif()
    set(entry ".PP\n")
    foreach(decl IN LISTS group)
      troff_declaration("${decl}" request)
      if(NOT entry STREQUAL ".PP\n")
        string(APPEND entry ".br\n")
      endif()
      string(APPEND entry "${request}\n")
      string(APPEND synopsis "${request}\n")
      string(REGEX MATCH "mirel_[a-z0-9_]+" name "${decl}")
      list(APPEND documented ${name})
      if(decl MATCHES "^float")
        list(APPEND special_functions ${name})
      endif()
    endforeach()
    if(NOT pending_comment STREQUAL "")
      comment_lines("${pending_comment}" lines)
      troff_paragraphs("${lines}" text)
      string(APPEND entry ".RS 4\n${text}.RE\n")
      set(pending_comment "")
    endif()
    string(APPEND section_${section_count}_text "${entry}")
    set(group "")
  endif()
endmacro()

file(READ "${HEADER}" header)

# Split the header into code and comments. List separators and brackets are
# protected first, since CMake lists treat them specially.
string(REPLACE ";" "@semicolon@" header "${header}")
string(REPLACE "[" "@open@" header "${header}")
string(REPLACE "]" "@close@" header "${header}")
string(REPLACE "/*" ";/*" header "${header}")
string(REPLACE "*/" "*/;" header "${header}")

set(declaration_regex "(float|int|const char\\*)[ \t\n]+mirel_[a-z0-9_]+[ \t\n]*\\([^)]*\\)")
set(description "")
set(sections "")          # section ids in order
set(section_count 0)
set(pending_comment "")   # comment waiting to see what follows it
set(previous_code "\n")
set(synopsis "")
set(documented "")
set(special_functions "")  # the float functions, without the version query

foreach(chunk IN LISTS header)
  string(REPLACE "@semicolon@" ";" chunk "${chunk}")
  string(REPLACE "@open@" "[" chunk "${chunk}")
  string(REPLACE "@close@" "]" chunk "${chunk}")
  if(chunk MATCHES "^/\\*")
    # A comment counts only when it starts a line.
    if(previous_code MATCHES "(^|\n)[ \t]*$")
      if(description STREQUAL "" AND section_count EQUAL 0)
        comment_lines("${chunk}" lines)
        set(description "${lines}")
      elseif(chunk MATCHES "^/\\*[ \t]*---")
        flush_prose()
        math(EXPR section_count "${section_count} + 1")
        comment_lines("${chunk}" lines)
        list(POP_FRONT lines title)
        string(REGEX MATCH "[^ \t-](.*[^ \t-])?" title "${title}")
        set(section_${section_count}_title "${title}")
        troff_paragraphs("${lines}" section_${section_count}_text)
        list(APPEND sections ${section_count})
      elseif(section_count GREATER 0)
        flush_prose()  # the previous comment was followed by another
        set(pending_comment "${chunk}")
      endif()
    endif()
    set(previous_code "")
    continue()
  endif()

  # Code: its declarations, in groups of consecutive lines. The first group
  # takes the pending comment when nothing but a line break stands between.
  set(previous_code "${chunk}")
  set(remaining "${chunk}")
  set(group "")
  while(TRUE)
    string(REGEX MATCH "${declaration_regex}" decl "${remaining}")
    if(decl STREQUAL "")
      break()
    endif()
    string(FIND "${remaining}" "${decl}" at)
    string(SUBSTRING "${remaining}" 0 ${at} gap)
    string(LENGTH "${decl}" length)
    math(EXPR after "${at} + ${length}")
    string(SUBSTRING "${remaining}" ${after} -1 remaining)
    string(REGEX REPLACE "^[ \t\n]*[A-Z_]*[ \t]*;" "" remaining "${remaining}")
    string(STRIP "${gap}" code_between)
    if(NOT code_between STREQUAL "" OR gap MATCHES "\n[ \t]*\n")
      add_entry()
      flush_prose()  # a comment not directly above a declaration
    endif()
    list(APPEND group "${decl}")
  endwhile()
  add_entry()
  string(STRIP "${remaining}" remaining)
  if(NOT remaining STREQUAL "")
    flush_prose()  # followed by code that declares nothing
  endif()
endforeach()
flush_prose()

if(documented STREQUAL "")
  message(FATAL_ERROR "mirel_manual.cmake: no declarations found in ${HEADER}")
endif()
list(LENGTH special_functions function_count)

troff_paragraphs("${description}" description_text)
string(REGEX MATCH "^[0-9]+" major "${VERSION}")
string(CONCAT page
  ".\\\" Generated from mirel.h by mirel_manual.cmake; edit the header instead.\n"
  ".TH MIREL 3 \"${DATE}\" \"mirel ${VERSION}\" \"mirel manual\"\n"
  ".nh\n"
  ".ad l\n"
  ".SH NAME\n"
  "mirel \\- single\\-precision special functions with a C interface\n"
  ".SH SYNOPSIS\n"
  ".nf\n"
  ".B #include <mirel.h>\n"
  ".PP\n"
  "${synopsis}"
  ".fi\n"
  ".PP\n"
  "Link with \\fI\\-lmirel\\fP (flags from \\fBpkg\\-config mirel\\fP), or in CMake with\n"
  "\\fBfind_package(mirel)\\fP and the target \\fBmirel::mirel\\fP\n"
  "(\\fBmirel::mirel_static\\fP for the static library).\n"
  ".SH DESCRIPTION\n"
  "${description_text}"
  ".PP\n"
  "The ${function_count} special functions follow, by family.\n")
foreach(id IN LISTS sections)
  troff_escape("${section_${id}_title}" title)
  string(APPEND page ".SS ${title}\n${section_${id}_text}")
endforeach()
string(CONCAT page "${page}"
  ".SH ERRORS\n"
  "Errors are reported in \\fIerrno\\fP only, as described above and for each\n"
  "function: \\fBEDOM\\fP or \\fBERANGE\\fP, with the returned value stated.\n"
  "A call that reports nothing leaves \\fIerrno\\fP as it was, so a caller that\n"
  "wants to see the outcome of one call sets \\fIerrno\\fP to 0 before it.\n"
  ".SH VERSIONS\n"
  "This page describes mirel ${VERSION}. The header defines\n"
  "\\fBMIREL_VERSION_MAJOR\\fP, \\fBMIREL_VERSION_MINOR\\fP and\n"
  "\\fBMIREL_VERSION_PATCH\\fP; \\fBmirel_version\\fP() and\n"
  "\\fBmirel_version_number\\fP() give the version of the library that is\n"
  "loaded. The shared library's SONAME is \\fIlibmirel.so.${major}\\fP.\n"
  ".SH ATTRIBUTES\n"
  "Every function is thread\\-safe: any function may be called from any\n"
  "number of threads at once, \\fIerrno\\fP is the calling thread's, and there\n"
  "is no set\\-up or clean\\-up call.\n")

# A program as it stands, in a displayed block.
function(troff_program file out)
  file(READ "${file}" text)
  string(REGEX REPLACE "\n$" "" text "${text}")
  string(REPLACE ";" "@semicolon@" text "${text}")
  string(REPLACE "[" "@open@" text "${text}")
  string(REPLACE "]" "@close@" text "${text}")
  string(REPLACE "\n" ";" lines "${text}")
  set(body ".PP\n.in +4n\n.EX\n")
  foreach(line IN LISTS lines)
    string(REPLACE "@semicolon@" ";" line "${line}")
    string(REPLACE "@open@" "[" line "${line}")
    string(REPLACE "@close@" "]" line "${line}")
    troff_escape("${line}" line)
    string(APPEND body "${line}\n")
  endforeach()
  string(APPEND body ".EE\n.in\n")
  set(${out} "${body}" PARENT_SCOPE)
endfunction()

if(NOT EXAMPLE STREQUAL "")
  troff_program("${EXAMPLE}" program)
  string(APPEND page
    ".SH EXAMPLES\n"
    "The program below calls four functions and shows each result with its\n"
    "\\fIerrno\\fP outcome. Build it with\n"
    ".PP\n.in +4n\n.EX\n"
    "cc example.c $(pkg\\-config \\-\\-cflags \\-\\-libs mirel)\n"
    ".EE\n.in\n"
    "${program}")
  if(NOT EXAMPLE_OUTPUT STREQUAL "")
    troff_program("${EXAMPLE_OUTPUT}" shown)
    string(APPEND page ".PP\nIt prints:\n${shown}")
  endif()
endif()
string(APPEND page
  ".SH SEE ALSO\n"
  ".BR mirel (1)\n"
  "(the command\-line tool),\n"
  ".BR errno (3),\n"
  ".BR math_error (7)\n")
file(WRITE "${OUTPUT}" "${page}")

# One link per function, named as the function, and none left over from a
# function that is gone.
get_filename_component(page_dir "${OUTPUT}" DIRECTORY)
get_filename_component(page_name "${OUTPUT}" NAME)
file(GLOB old_links "${page_dir}/mirel_*.3")
foreach(link IN LISTS old_links)
  if(IS_SYMLINK "${link}")
    file(REMOVE "${link}")
  endif()
endforeach()
foreach(name IN LISTS documented)
  file(CREATE_LINK "${page_name}" "${page_dir}/${name}.3" SYMBOLIC)
endforeach()
