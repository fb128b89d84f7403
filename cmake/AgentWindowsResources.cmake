# The Windows executable's resources (resources/windows/): icon, version
# information from the project's version, and the application manifest,
# compiled by the resource compiler (mingw's windres, or MSVC's rc) into it.
function(agent_add_windows_resources target)
  enable_language(RC)
  set(dir ${PROJECT_SOURCE_DIR}/resources/windows)
  set(AGENT_ICON_FILE ${dir}/TimeTrackingAgent.ico)
  set(AGENT_MANIFEST_FILE ${CMAKE_CURRENT_BINARY_DIR}/TimeTrackingAgent.manifest)
  # Windows versions have four parts; the project's has three.
  set(AGENT_VERSION_QUAD "${PROJECT_VERSION_MAJOR}.${PROJECT_VERSION_MINOR}.${PROJECT_VERSION_PATCH}.0")
  set(AGENT_VERSION_COMMAS "${PROJECT_VERSION_MAJOR},${PROJECT_VERSION_MINOR},${PROJECT_VERSION_PATCH},0")
  configure_file(${dir}/TimeTrackingAgent.manifest ${AGENT_MANIFEST_FILE} @ONLY)
  configure_file(${dir}/TimeTrackingAgent.rc.in ${CMAKE_CURRENT_BINARY_DIR}/TimeTrackingAgent.rc @ONLY)
  target_sources(${target} PRIVATE ${CMAKE_CURRENT_BINARY_DIR}/TimeTrackingAgent.rc)
  # The compiler does not see the files the script names: rebuild when they change.
  set_source_files_properties(${CMAKE_CURRENT_BINARY_DIR}/TimeTrackingAgent.rc PROPERTIES
    OBJECT_DEPENDS "${AGENT_ICON_FILE};${AGENT_MANIFEST_FILE}")
endfunction()
