# Our own code's warning and sanitizer flags. They are set on this project's directories, so
# every target of ours gets them; third-party code added from cmake/googletest clears them.
# Only C and C++ get them: the resource compiler knows none of them.
set(cardovan_c_cxx "$<COMPILE_LANGUAGE:C,CXX>")
add_compile_options("$<${cardovan_c_cxx}:-Wall;-Wextra;-Wpedantic>")
# Warnings stop the test builds only: a newer compiler must never stop a player's build.
if(CARDOVAN_WERROR)
  add_compile_options("$<${cardovan_c_cxx}:-Werror>")
endif()
if(CARDOVAN_SANITIZE)
  add_compile_options(
    "$<${cardovan_c_cxx}:-fsanitize=address,undefined;-fno-sanitize-recover=all;-fno-omit-frame-pointer>")
  add_link_options(-fsanitize=address,undefined)
endif()
# The fuzzers follow the coverage of all of our code; only they link libFuzzer's main.
if(CARDOVAN_FUZZ)
  add_compile_options("$<${cardovan_c_cxx}:-fsanitize=fuzzer-no-link>")
endif()
