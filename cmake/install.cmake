include(CMakePackageConfigHelpers)

install(FILES ${PROJECT_SOURCE_DIR}/include/mirel.h DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})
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

configure_file(${PROJECT_SOURCE_DIR}/cmake/mirel.pc.in ${PROJECT_BINARY_DIR}/mirel.pc @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/mirel.pc DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
