# The same commit builds the same bytes wherever the clone is and whenever it is built: the
# compilers write the paths of our sources relative to the clone (in assertions, __FILE__
# and debug information), and a Windows program carries no link time in its headers. The
# dates inside the packages come from SOURCE_DATE_EPOCH, which ./package takes from the
# commit.
add_compile_options("$<$<COMPILE_LANGUAGE:C,CXX>:-ffile-prefix-map=${PROJECT_SOURCE_DIR}/=>")
if(CARDOVAN_WINDOWS)
  add_link_options(LINKER:--no-insert-timestamp)
endif()
