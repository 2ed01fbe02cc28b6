# The web page: the game compiled to a script and its WebAssembly (emit/), put together with
# the shell into page/index.html by make_page.py, beside what a server hands out with it:
# the compressed page, the service worker, the web app manifest and the icons.
file(GLOB web_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/*.cpp)
list(REMOVE_ITEM web_sources ${CMAKE_CURRENT_LIST_DIR}/key_translation.cpp
  ${CMAKE_CURRENT_LIST_DIR}/tone_schedule.cpp)
add_executable(cardovan ${web_sources})
target_link_libraries(cardovan PRIVATE cardovan_web_parts cardovan_game)
set_target_properties(cardovan PROPERTIES SUFFIX .js
  RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/emit)
# Asyncify instruments every function that may be on the stack when the game waits, and any
# indirect call might lead there. These never wait, although they call through pointers
# (the allocator's new-handler, the C library's output, the runtime's type checks, the
# frame's listeners): left plain, they and their callers run and compile faster.
target_link_options(cardovan PRIVATE
  -sASYNCIFY -sASYNCIFY_STACK_SIZE=65536 -sENVIRONMENT=web -sFILESYSTEM=0
  -sINITIAL_MEMORY=16777216 -sASYNCIFY_REMOVE=@${CMAKE_CURRENT_LIST_DIR}/asyncify_remove.json)
set_property(TARGET cardovan APPEND PROPERTY LINK_DEPENDS
  ${CMAKE_CURRENT_LIST_DIR}/asyncify_remove.json)

set(web_dir ${CMAKE_CURRENT_LIST_DIR})
set(page_dir ${CMAKE_BINARY_DIR}/page)
set(emit_dir ${CMAKE_BINARY_DIR}/emit)
set(icon_pixmaps ${PROJECT_SOURCE_DIR}/game/icons/cardovan_16.pix
  ${PROJECT_SOURCE_DIR}/game/icons/cardovan_32.pix ${PROJECT_SOURCE_DIR}/game/icons/cardovan_48.pix)
find_package(Python3 REQUIRED COMPONENTS Interpreter)
find_program(GZIP gzip REQUIRED)

set(page_icons)
foreach(size 48 192 512)
  add_custom_command(
    OUTPUT ${emit_dir}/icon-${size}.png
    COMMAND ${CMAKE_COMMAND} -E make_directory ${emit_dir}
    COMMAND ${pixmap2bgi_command} png ${emit_dir}/icon-${size}.png ${size} ${icon_pixmaps}
    DEPENDS ${pixmap2bgi_command} ${icon_pixmaps}
    COMMENT "Drawing the page's ${size} x ${size} icon" VERBATIM)
  list(APPEND page_icons ${emit_dir}/icon-${size}.png)
endforeach()

add_custom_target(cardovan_page_icons DEPENDS ${page_icons})
add_dependencies(cardovan cardovan_page_icons)
# The page is made with the program (the web build makes the target cardovan), and made
# again whenever one of its parts changes.
set(page_parts ${web_dir}/make_page.py ${web_dir}/shell.html ${web_dir}/sw.js.in
  ${web_dir}/manifest.webmanifest ${page_icons})
set_property(TARGET cardovan APPEND PROPERTY LINK_DEPENDS ${page_parts})
add_custom_command(TARGET cardovan POST_BUILD
  COMMAND ${Python3_EXECUTABLE} ${web_dir}/make_page.py --shell ${web_dir}/shell.html
    --script $<TARGET_FILE:cardovan> --wasm ${emit_dir}/cardovan.wasm
    --icon ${emit_dir}/icon-48.png --worker ${web_dir}/sw.js.in --out-dir ${page_dir}
  # -n: no name or time inside, so the same page always compresses to the same bytes.
  COMMAND ${GZIP} -9nkf ${page_dir}/index.html
  COMMAND ${CMAKE_COMMAND} -E copy ${web_dir}/manifest.webmanifest ${emit_dir}/icon-192.png
    ${emit_dir}/icon-512.png ${page_dir}
  COMMENT "Putting the web page together" VERBATIM)

# For the browser tests only (target frame_probe, not built by default): the web machine with
# a fixed sequence of frames instead of the game, as a page of its own in probe/.
file(GLOB probe_sources CONFIGURE_DEPENDS ${web_dir}/*.cpp)
list(FILTER probe_sources EXCLUDE REGEX "/main\\.cpp$")
add_executable(frame_probe EXCLUDE_FROM_ALL ${PROJECT_SOURCE_DIR}/tests/web/frame_probe.cpp
  ${probe_sources})
target_link_libraries(frame_probe PRIVATE cardovan_platform)
target_include_directories(frame_probe PRIVATE ${PROJECT_SOURCE_DIR})
set_target_properties(frame_probe PROPERTIES SUFFIX .js RUNTIME_OUTPUT_DIRECTORY ${emit_dir})
target_link_options(frame_probe PRIVATE -sASYNCIFY -sASYNCIFY_STACK_SIZE=65536
  -sENVIRONMENT=web -sFILESYSTEM=0 -sINITIAL_MEMORY=16777216)
add_dependencies(frame_probe cardovan_page_icons)
add_custom_command(TARGET frame_probe POST_BUILD
  COMMAND ${Python3_EXECUTABLE} ${web_dir}/make_page.py --shell ${web_dir}/shell.html
    --script $<TARGET_FILE:frame_probe> --wasm ${emit_dir}/frame_probe.wasm
    --icon ${emit_dir}/icon-48.png --worker ${web_dir}/sw.js.in --out-dir ${CMAKE_BINARY_DIR}/probe
  COMMENT "Putting the frame probe's page together" VERBATIM)
