# Installs mirel and builds C and C++ consumers against the installed tree, as
# README.md tells users to: through find_package(mirel) from a C-only and from
# a C++-only project (shared and static targets each) and through pkg-config
# (with an rpath, with LD_LIBRARY_PATH, the static archive, and a wholly
# static program from pkg-config --static). It does so twice: the build in BUILD_DIR as configured
# (libdir LIBDIR), and a second build of PROJECT_SOURCE_DIR whose libdir has
# the other depth (lib/<multiarch> when LIBDIR is lib, else lib), since
# mirel.pc and the CMake package find their prefix by walking up from the
# libdir. The installed header must also compile as C89 and C++98, and the
# installed manual pages, mirel(3) and the tool's mirel(1), must format.
cmake_minimum_required(VERSION 3.25)

file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR})

function(run)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    string(REPLACE ";" " " command "${ARGN}")
    message(FATAL_ERROR "failed (${rc}): ${command}\n${out}\n${err}")
  endif()
  message(STATUS "${out}")
endfunction()

# pkg-config with the search path of one installed tree; the output in OUT.
function(pkg_config prefix libdir out)
  set(ENV{PKG_CONFIG_PATH} "${prefix}/${libdir}/pkgconfig")
  execute_process(COMMAND pkg-config ${ARGN} mirel OUTPUT_VARIABLE value
    RESULT_VARIABLE rc OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "pkg-config does not find mirel in ${prefix}/${libdir}/pkgconfig")
  endif()
  set(${out} "${value}" PARENT_SCOPE)
endfunction()

# A program linked against libmirel.a must not load libmirel.so.
function(expect_static program)
  execute_process(COMMAND readelf -d ${program} OUTPUT_VARIABLE dynamic RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0 OR dynamic MATCHES "libmirel\\.so")
    message(FATAL_ERROR "${program} is not linked to the static libmirel.a:\n${dynamic}")
  endif()
endfunction()

function(check_tree name prefix libdir)
  set(work ${WORK_DIR}/${name})
  file(MAKE_DIRECTORY ${work})
  string(REPLACE "." ";" version_parts "${VERSION}")
  list(GET version_parts 0 major)
  list(GET version_parts 1 minor)
  list(GET version_parts 2 patch)

  # find_package, from a prefix the consumer only knows by CMAKE_PREFIX_PATH,
  # in a C-only project (linked by the C compiler, so the static target must
  # name the C++ run-time) and in a C++-only one; shared and static each.
  foreach(language C CXX)
    string(TOLOWER ${language} lang)
    set(dir ${work}/cmake_consumer_${lang})
    run(${CMAKE_COMMAND} -S ${SOURCE_DIR}/consumer -B ${dir} -DCONSUMER_LANGUAGE=${language}
        -DCMAKE_PREFIX_PATH=${prefix} -DCMAKE_C_COMPILER=${C_COMPILER}
        -DCMAKE_CXX_COMPILER=${CXX_COMPILER})
    run(${CMAKE_COMMAND} --build ${dir})
    run(${dir}/consumer_${lang})
    run(${dir}/consumer_${lang}_static)
    expect_static(${dir}/consumer_${lang}_static)
  endforeach()

  # pkg-config resolves to this tree, whatever the depth of its libdir.
  pkg_config(${prefix} ${libdir} includedir --variable=includedir)
  pkg_config(${prefix} ${libdir} found_libdir --variable=libdir)
  file(REAL_PATH "${includedir}" includedir)
  file(REAL_PATH "${found_libdir}" found_libdir)
  if(NOT includedir STREQUAL "${prefix}/include" OR NOT found_libdir STREQUAL "${prefix}/${libdir}")
    message(FATAL_ERROR "mirel.pc of ${prefix} points to ${includedir} and ${found_libdir}")
  endif()
  pkg_config(${prefix} ${libdir} flags --cflags --libs)
  separate_arguments(flags UNIX_COMMAND "${flags}")
  set(consumer_c ${SOURCE_DIR}/consumer/consumer.c)
  set(consumer_cxx ${SOURCE_DIR}/consumer/consumer.cpp)
  set(version -DMIREL_EXPECTED_MAJOR=${major} -DMIREL_EXPECTED_MINOR=${minor}
      -DMIREL_EXPECTED_PATCH=${patch})

  # The shared library found through an rpath, or through LD_LIBRARY_PATH.
  run(${C_COMPILER} -std=c99 -Wall -Werror ${version} ${consumer_c} ${flags}
      -Wl,-rpath,${found_libdir} -o ${work}/pc_consumer_c)
  run(${CXX_COMPILER} -std=c++17 -Wall -Werror ${version} ${consumer_cxx} ${flags}
      -Wl,-rpath,${found_libdir} -o ${work}/pc_consumer_cxx)
  run(${C_COMPILER} -std=c99 -Wall -Werror ${version} ${consumer_c} ${flags}
      -o ${work}/pc_consumer_c_no_rpath)
  run(${work}/pc_consumer_c)
  run(${work}/pc_consumer_cxx)
  run(${CMAKE_COMMAND} -E env LD_LIBRARY_PATH=${found_libdir} ${work}/pc_consumer_c_no_rpath)

  # The static archive: no rpath needed, the C++ runtime named explicitly,
  # as README.md shows it.
  pkg_config(${prefix} ${libdir} cflags --cflags)
  separate_arguments(cflags UNIX_COMMAND "${cflags}")
  run(${C_COMPILER} -std=c99 -Wall -Werror ${version} ${consumer_c} ${cflags}
      ${found_libdir}/libmirel.a -lstdc++ -lm -o ${work}/pc_consumer_c_static)
  run(${work}/pc_consumer_c_static)
  expect_static(${work}/pc_consumer_c_static)

  # A wholly static program from pkg-config --static, whose Libs.private must
  # name everything libmirel.a needs.
  pkg_config(${prefix} ${libdir} static_flags --static --cflags --libs)
  separate_arguments(static_flags UNIX_COMMAND "${static_flags}")
  run(${C_COMPILER} -static -std=c99 -Wall -Werror ${version} ${consumer_c} ${static_flags}
      -o ${work}/pc_consumer_c_all_static)
  run(${work}/pc_consumer_c_all_static)
  expect_static(${work}/pc_consumer_c_all_static)

  # The header in the oldest dialects: C89, and C++98 (which has no noexcept).
  run(${C_COMPILER} -std=c89 -pedantic -Wall -Werror -fsyntax-only ${version}
      -I${prefix}/include ${SOURCE_DIR}/header_only.c)
  run(${CXX_COMPILER} -x c++ -std=c++98 -pedantic -Wall -Werror -fsyntax-only ${version}
      -I${prefix}/include ${SOURCE_DIR}/header_only.c)

  # The manual page, and for every function of the installed header a link
  # by which "man NAME" finds it.
  set(page ${prefix}/share/man/man3/mirel.3)
  if(NOT EXISTS ${page})
    message(FATAL_ERROR "no manual page at ${page}")
  endif()
  file(READ ${prefix}/include/mirel.h header)
  string(REGEX MATCHALL "[ *]mirel_[a-z0-9_]+\\(" declared "${header}")
  list(TRANSFORM declared REPLACE "^[ *](.*)\\($" "\\1")
  list(REMOVE_DUPLICATES declared)
  foreach(name IN LISTS declared)
    file(REAL_PATH ${prefix}/share/man/man3/${name}.3 target)
    if(NOT target STREQUAL page)
      message(FATAL_ERROR "${prefix}/share/man/man3/${name}.3 does not lead to mirel.3")
    endif()
  endforeach()
  find_program(MAN man)
  if(MAN)
    execute_process(COMMAND ${CMAKE_COMMAND} -E env MANWIDTH=80 ${MAN} -l -P cat ${page}
      OUTPUT_VARIABLE shown RESULT_VARIABLE rc ERROR_QUIET)
    if(NOT rc EQUAL 0 OR NOT shown MATCHES "mirel_hermitef")
      message(FATAL_ERROR "man -l ${page} does not show the page:\n${shown}")
    endif()
    foreach(name mirel_expintf mirel_version)
      execute_process(COMMAND ${CMAKE_COMMAND} -E env MANPATH=${prefix}/share/man MANWIDTH=80
          ${MAN} -P cat ${name}
        OUTPUT_VARIABLE shown RESULT_VARIABLE rc ERROR_QUIET)
      if(NOT rc EQUAL 0 OR NOT shown MATCHES "mirel_hermitef")
        message(FATAL_ERROR "man ${name} with MANPATH=${prefix}/share/man does not show mirel(3)")
      endif()
    endforeach()
  endif()

  # The tool (unless it was configured out) comes with its page mirel(1).
  set(tool_page ${prefix}/share/man/man1/mirel.1)
  if(EXISTS ${prefix}/bin/mirel AND NOT EXISTS ${tool_page})
    message(FATAL_ERROR "bin/mirel is installed without its manual page ${tool_page}")
  endif()
  if(MAN AND EXISTS ${prefix}/bin/mirel)
    execute_process(COMMAND ${CMAKE_COMMAND} -E env MANPATH=${prefix}/share/man MANWIDTH=80
        ${MAN} -P cat 1 mirel
      OUTPUT_VARIABLE shown RESULT_VARIABLE rc ERROR_QUIET)
    if(NOT rc EQUAL 0 OR NOT shown MATCHES "mirel table FUNCTION")
      message(FATAL_ERROR "man 1 mirel with MANPATH=${prefix}/share/man does not show mirel(1):\n${shown}")
    endif()
  endif()
endfunction()

# The build as configured.
set(prefix ${WORK_DIR}/prefix)
run(${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${prefix})
check_tree(configured ${prefix} ${LIBDIR})

# The same sources with a libdir of the other depth.
if(LIBDIR STREQUAL "lib")
  if(LIBRARY_ARCHITECTURE)
    set(other_libdir lib/${LIBRARY_ARCHITECTURE})
  else()
    set(other_libdir lib/x86_64-linux-gnu)
  endif()
else()
  set(other_libdir lib)
endif()
set(other_build ${WORK_DIR}/other_libdir_build)
set(other_prefix ${WORK_DIR}/other_libdir_prefix)
run(${CMAKE_COMMAND} -S ${PROJECT_SOURCE_DIR} -B ${other_build}
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_C_COMPILER=${C_COMPILER}
    -DCMAKE_CXX_COMPILER=${CXX_COMPILER} -DCMAKE_INSTALL_LIBDIR=${other_libdir}
    -DMIREL_BUILD_TESTS=OFF -DMIREL_BUILD_EXAMPLES=OFF)
run(${CMAKE_COMMAND} --build ${other_build} --parallel 4)
run(${CMAKE_COMMAND} --install ${other_build} --prefix ${other_prefix})
check_tree(other_libdir ${other_prefix} ${other_libdir})
