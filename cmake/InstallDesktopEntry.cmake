# Install-time step: writes the menu entry with the executable's path under the
# prefix actually installed to (cmake --install --prefix, or /usr in the package).
# AGENT_DESKTOP_TEMPLATE and AGENT_DESKTOP_OUTPUT are set by the install rule.
set(executable "${CMAKE_INSTALL_PREFIX}/bin/time_tracking_agent")
if(NOT executable MATCHES "^[A-Za-z0-9/._+-]+$")
  # Desktop Entry Exec quoting: \ " ` $ escaped inside double quotes, % doubled;
  # then the value's own string escaping doubles every backslash.
  string(REGEX REPLACE "([\"`$\\\\])" "\\\\\\1" executable "${executable}")
  string(REPLACE "%" "%%" executable "${executable}")
  string(REPLACE "\\" "\\\\" executable "\"${executable}\"")
endif()
set(AGENT_EXEC "${executable}")
configure_file("${AGENT_DESKTOP_TEMPLATE}" "${AGENT_DESKTOP_OUTPUT}" @ONLY)
file(INSTALL DESTINATION "${CMAKE_INSTALL_PREFIX}/share/applications" TYPE FILE
     FILES "${AGENT_DESKTOP_OUTPUT}")
