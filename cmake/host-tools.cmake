# The tools that run on the build machine while the game and setup are built: pixmap2bgi
# (the pictures, the font and the icons) and szdd (compressed distribution files). A
# native build builds them itself; a cross build runs the ones a native build made, found by
# name in CARDOVAN_HOST_TOOLS_DIR (the windows presets point it at build/release).
set(CARDOVAN_HOST_TOOLS_DIR "" CACHE PATH "Folder of a native build that holds the host tools (cross builds)")

# Sets VARIABLE to what runs the host tool NAME in a custom command: the target itself in a
# native build, the file in CARDOVAN_HOST_TOOLS_DIR in a cross build.
function(cardovan_host_tool variable name)
  if(NOT CMAKE_CROSSCOMPILING)
    set(${variable} ${name} PARENT_SCOPE)
    return()
  endif()
  if(NOT CARDOVAN_HOST_TOOLS_DIR)
    message(FATAL_ERROR "A cross build takes its host tools from a native build: use the windows preset "
                        "(it sets CARDOVAN_HOST_TOOLS_DIR to build/release).")
  endif()
  set(path ${CARDOVAN_HOST_TOOLS_DIR}/${name})
  if(NOT EXISTS ${path})
    message(FATAL_ERROR "No ${name} in ${CARDOVAN_HOST_TOOLS_DIR}: build the host tools first "
                        "(cmake --preset release && cmake --build --preset host-tools).")
  endif()
  set(${variable} ${path} PARENT_SCOPE)
endfunction()
