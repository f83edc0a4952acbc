# SPDX-License-Identifier: GPL-3.0-or-later
# The engine for other programs (install component dev, the package
# quillvane-dev): the static library, its public headers under
# include/quillvane in the source tree's layout (they include each other as
# "engine/..."), and a CMake package, so that a program finds it with
#   find_package(Quillvane 1.0 CONFIG REQUIRED)
#   target_link_libraries(app PRIVATE Quillvane::engine)
# Linux only: the Windows zip and installer carry the programs alone.
include(CMakePackageConfigHelpers)

set(QUILLVANE_PUBLIC_HEADERS
  engine/common/conversion_limits.h
  engine/forward/convert.h
  engine/reverse/reverse.h
  engine/reverse/reverse_includes.h)
foreach(header IN LISTS QUILLVANE_PUBLIC_HEADERS)
  get_filename_component(folder ${header} DIRECTORY)
  install(FILES ${PROJECT_SOURCE_DIR}/${header}
          DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/quillvane/${folder} COMPONENT dev)
endforeach()

set(quillvane_cmake_dir ${CMAKE_INSTALL_LIBDIR}/cmake/Quillvane)
install(TARGETS quillvane_engine EXPORT QuillvaneTargets
        ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT dev)
install(EXPORT QuillvaneTargets NAMESPACE Quillvane:: FILE QuillvaneTargets.cmake
        DESTINATION ${quillvane_cmake_dir} COMPONENT dev)

configure_package_config_file(${PROJECT_SOURCE_DIR}/cmake/QuillvaneConfig.cmake.in
  ${PROJECT_BINARY_DIR}/QuillvaneConfig.cmake
  INSTALL_DESTINATION ${quillvane_cmake_dir})
# 1.x programs build against any 1.y: the two calls keep their meaning
# within a major version.
write_basic_package_version_file(${PROJECT_BINARY_DIR}/QuillvaneConfigVersion.cmake
  VERSION ${PROJECT_VERSION} COMPATIBILITY SameMajorVersion)
install(FILES ${PROJECT_BINARY_DIR}/QuillvaneConfig.cmake
              ${PROJECT_BINARY_DIR}/QuillvaneConfigVersion.cmake
        DESTINATION ${quillvane_cmake_dir} COMPONENT dev)
