# Checks the manual page written by mirel_manual.cmake:
#   1. every function declared in HEADER is in MANUAL, once in the synopsis
#      and once with its description, and nothing else is;
#   2. groff formats MANUAL without a warning (when groff is installed);
#   2. every function has its link NAME.3 -> mirel.3 beside MANUAL, and the
#      program of the section EXAMPLES (built as EXAMPLE_PROGRAM) prints
#      what the page says it prints (EXAMPLE_OUTPUT);
#   3. the generator reads a header written in the same style with the shapes
#      a new declaration may take: several declarations under one comment, a
#      declaration over two lines, one without a comment, a banner with text,
#      a comment of its own and comments that belong to no declaration.
#
#   cmake -DHEADER=... -DMANUAL=... -DGENERATOR=... -DWORK_DIR=...
#         -DEXAMPLE_PROGRAM=... -DEXAMPLE_OUTPUT=... -P check_manual.cmake

cmake_minimum_required(VERSION 3.25)

set(failures "")
macro(fail what)
  string(APPEND failures "\n  ${what}")
endmacro()

function(declared_functions header out)
  file(READ "${header}" text)
  string(REGEX MATCHALL "(float|int|const char\\*)[ \t\n]+mirel_[a-z0-9_]+[ \t\n]*\\(" decls "${text}")
  set(names "")
  foreach(d IN LISTS decls)
    string(REGEX MATCH "mirel_[a-z0-9_]+" n "${d}")
    list(APPEND names ${n})
  endforeach()
  set(${out} "${names}" PARENT_SCOPE)
endfunction()

# Number of lines of PAGE that declare NAME (the .BI requests).
function(count_declarations page name out)
  string(REGEX MATCHALL "\n\\.BI \"[^\"\n]*[ *]${name}\\(" hits "\n${page}")
  list(LENGTH hits n)
  set(${out} ${n} PARENT_SCOPE)
endfunction()

# 1. The real header against the real page.
declared_functions("${HEADER}" names)
list(LENGTH names declared)
if(declared EQUAL 0)
  fail("no declarations found in ${HEADER}")
endif()
file(READ "${MANUAL}" page)
foreach(name IN LISTS names)
  count_declarations("${page}" ${name} n)
  if(NOT n EQUAL 2)
    fail("${name} is declared ${n} times in the page (synopsis and description: 2)")
  endif()
endforeach()
string(REGEX MATCHALL "\n\\.BI \"[^\"\n]*[ *]mirel_[a-z0-9_]+\\(" all "\n${page}")
list(LENGTH all in_page)
math(EXPR expected "2 * ${declared}")
if(NOT in_page EQUAL expected)
  fail("the page declares ${in_page} functions where mirel.h has ${declared} (twice each)")
endif()

# The links that let "man NAME" find the page.
get_filename_component(page_dir "${MANUAL}" DIRECTORY)
get_filename_component(page_name "${MANUAL}" NAME)
foreach(name IN LISTS names)
  set(link "${page_dir}/${name}.3")
  if(NOT IS_SYMLINK "${link}")
    fail("${link} is not a link")
  else()
    file(READ_SYMLINK "${link}" target)
    if(NOT target STREQUAL page_name)
      fail("${link} points to ${target}, not ${page_name}")
    endif()
  endif()
endforeach()

# The example program prints what the page shows.
execute_process(COMMAND "${EXAMPLE_PROGRAM}" OUTPUT_VARIABLE printed RESULT_VARIABLE rc)
file(READ "${EXAMPLE_OUTPUT}" expected_output)
if(NOT rc EQUAL 0 OR NOT printed STREQUAL expected_output)
  fail("the example prints (status ${rc})\n${printed}\nwhere the page shows\n${expected_output}")
endif()
string(FIND "${page}" "\n.SH EXAMPLES\n" at)
if(at EQUAL -1)
  fail("the page has no section EXAMPLES")
endif()

# 2. groff's own warnings (-ww) about the page.
find_program(GROFF groff)
if(GROFF)
  execute_process(COMMAND ${GROFF} -k -man -Tutf8 -ww -z "${MANUAL}"
    RESULT_VARIABLE rc ERROR_VARIABLE warnings)
  if(NOT rc EQUAL 0 OR NOT warnings STREQUAL "")
    fail("groff: ${warnings}")
  endif()
else()
  message(STATUS "groff not found: the page is not formatted")
endif()

# 3. A header in the same style with shapes the real one does not have yet.
file(MAKE_DIRECTORY "${WORK_DIR}")
file(WRITE "${WORK_DIR}/sample.h" [=[
/*
 * sample: the first comment describes the library.
 */
#ifndef SAMPLE_H
#define SAMPLE_H

/* Preprocessor notes are not part of the page. */
#define MIREL_NOEXCEPT

/* ---- Bessel functions --------------------------------------------------
 * Orders are real; x >= 0 except for integer orders [see below]. */

/* J and Y of real order; EDOM for x < 0
   with a fractional order. */
float mirel_cyl_bessel_jf(float nu, float x) MIREL_NOEXCEPT;
float mirel_cyl_neumannf(float nu,
                         float x) MIREL_NOEXCEPT;

/*
 * Reflection.
 *
 * Negative integer orders follow
 *     J_-n(x) = (-1)^n J_n(x).
 */

/* Spherical Bessel function j_n(x). */
float mirel_sph_besself(unsigned n, float x) MIREL_NOEXCEPT;

float mirel_sph_neumannf(unsigned n, float x) MIREL_NOEXCEPT;  /* a trailing remark */

#endif /* SAMPLE_H */
]=])
execute_process(COMMAND ${CMAKE_COMMAND} -DHEADER=${WORK_DIR}/sample.h -DVERSION=9.8.7
    -DOUTPUT=${WORK_DIR}/sample.3 -P ${GENERATOR}
  RESULT_VARIABLE rc ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  fail("the generator fails on the sample header: ${err}")
else()
  file(READ "${WORK_DIR}/sample.3" sample)
  foreach(name mirel_cyl_bessel_jf mirel_cyl_neumannf mirel_sph_besself mirel_sph_neumannf)
    count_declarations("${sample}" ${name} n)
    if(NOT n EQUAL 2)
      fail("sample: ${name} is declared ${n} times in the page")
    endif()
  endforeach()
  # Each piece of text in its place: the shared comment after both of its
  # declarations, the formula kept as a line of its own, the remarks left out.
  set(in_order
    "\n.SH DESCRIPTION\nsample: the first comment describes the library.\n"
    "\n.SS Bessel functions\nOrders are real\\; x >= 0 except for integer orders [see below].\n"
    "\n.BI \"float mirel_cyl_bessel_jf(float \" nu \", float \" x \")\\;\"\n.br\n.BI \"float mirel_cyl_neumannf(float \" nu \", float \" x \")\\;\"\n.RS 4\nJ and Y of real order\\; EDOM for x < 0\nwith a fractional order.\n.RE\n"
    "\nReflection.\n.sp\nNegative integer orders follow\n.RS 2\n.nf\nJ_\\-n(x) = (\\-1)^n J_n(x).\n.fi\n.RE\n"
    "\n.BI \"float mirel_sph_besself(unsigned \" n \", float \" x \")\\;\"\n.RS 4\nSpherical Bessel function j_n(x).\n.RE\n"
    ".PP\n.BI \"float mirel_sph_neumannf(unsigned \" n \", float \" x \")\\;\"\n.SH ")
  set(from 0)
  foreach(piece IN LISTS in_order)
    string(REPLACE "\\;" ";" piece "${piece}")
    string(SUBSTRING "${sample}" ${from} -1 rest)
    string(FIND "${rest}" "${piece}" at)
    if(at EQUAL -1)
      fail("sample page lacks, or misplaces:\n${piece}")
    else()
      string(LENGTH "${piece}" len)
      math(EXPR from "${from} + ${at} + ${len}")
    endif()
  endforeach()
  foreach(absent "Preprocessor notes" "trailing remark" "SAMPLE_H")
    string(FIND "${sample}" "${absent}" at)
    if(NOT at EQUAL -1)
      fail("sample page shows \"${absent}\"")
    endif()
  endforeach()
endif()

if(NOT failures STREQUAL "")
  message(FATAL_ERROR "manual page:${failures}")
endif()
message(STATUS "mirel(3) documents the ${declared} functions of mirel.h")
