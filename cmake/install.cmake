include(CMakePackageConfigHelpers)

install(FILES ${PROJECT_SOURCE_DIR}/include/mirel.h ${PROJECT_BINARY_DIR}/include/mirel_version.h
  DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})
install(FILES ${PROJECT_SOURCE_DIR}/LICENSE ${PROJECT_SOURCE_DIR}/CHANGELOG.md
  DESTINATION ${CMAKE_INSTALL_DOCDIR})
install(TARGETS mirel mirel_static EXPORT mirelTargets
  LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}
  ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR}
  RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR}
  INCLUDES DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})
install(EXPORT mirelTargets NAMESPACE mirel:: DESTINATION ${CMAKE_INSTALL_LIBDIR}/cmake/mirel)

configure_package_config_file(${PROJECT_SOURCE_DIR}/cmake/mirelConfig.cmake.in
  ${PROJECT_BINARY_DIR}/mirelConfig.cmake
  INSTALL_DESTINATION ${CMAKE_INSTALL_LIBDIR}/cmake/mirel)
write_basic_package_version_file(${PROJECT_BINARY_DIR}/mirelConfigVersion.cmake
  VERSION ${PROJECT_VERSION} COMPATIBILITY SameMajorVersion)
install(FILES ${PROJECT_BINARY_DIR}/mirelConfig.cmake ${PROJECT_BINARY_DIR}/mirelConfigVersion.cmake
  DESTINATION ${CMAKE_INSTALL_LIBDIR}/cmake/mirel)

# mirel.pc finds the prefix from its own place, ${pcfiledir}, so that the
# installed tree can move. The way up from LIBDIR/pkgconfig has as many steps
# as LIBDIR has components: lib/x86_64-linux-gnu/pkgconfig is three below the
# prefix. A LIBDIR or INCLUDEDIR given as an absolute path stays as it is.
if(IS_ABSOLUTE "${CMAKE_INSTALL_LIBDIR}")
  set(MIREL_PC_PREFIX "${CMAKE_INSTALL_PREFIX}")
  set(MIREL_PC_LIBDIR "${CMAKE_INSTALL_LIBDIR}")
else()
  cmake_path(SET pc_dir NORMALIZE "/${CMAKE_INSTALL_LIBDIR}/pkgconfig")
  file(RELATIVE_PATH pc_to_prefix "${pc_dir}" "/")
  string(REGEX REPLACE "/$" "" pc_to_prefix "${pc_to_prefix}")
  set(MIREL_PC_PREFIX "\${pcfiledir}/${pc_to_prefix}")
  set(MIREL_PC_LIBDIR "\${prefix}/${CMAKE_INSTALL_LIBDIR}")
endif()
if(IS_ABSOLUTE "${CMAKE_INSTALL_INCLUDEDIR}")
  set(MIREL_PC_INCLUDEDIR "${CMAKE_INSTALL_INCLUDEDIR}")
else()
  set(MIREL_PC_INCLUDEDIR "\${prefix}/${CMAKE_INSTALL_INCLUDEDIR}")
endif()
# A static link (pkg-config --static) also needs the C++ run-time.
list(TRANSFORM MIREL_CXX_RUNTIME_LIBRARIES PREPEND "-l" OUTPUT_VARIABLE MIREL_PC_LIBS_PRIVATE)
list(JOIN MIREL_PC_LIBS_PRIVATE " " MIREL_PC_LIBS_PRIVATE)
configure_file(${PROJECT_SOURCE_DIR}/cmake/mirel.pc.in ${PROJECT_BINARY_DIR}/mirel.pc @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/mirel.pc DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
