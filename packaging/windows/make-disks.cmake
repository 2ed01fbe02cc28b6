# Makes the Windows distribution disks: two folders, each the contents of a 1.44 MB floppy,
# that the installer (SETUP.EXE, with its script SETUP.INI) installs from.
#
#   cmake -DSETUP_EXE=... -DGAME_EXE=... -DSZDD=... -DSTRIP=... -DOBJDUMP=...
#         -DSOURCE_DIR=<repository> -DOUTPUT_DIR=<dist/windows> -DWORK_DIR=<a build folder>
#         [-DRELEASE_TIME=<seconds since 1970>] -P make-disks.cmake
#
# The programs are stripped; the game is compressed. Every file on the disks gets one release
# time (RELEASE_TIME, else SOURCE_DATE_EPOCH, else the last commit's time), rounded down to an
# even second because the installer carries file times over in DOS's 2-second steps; the
# programs' headers carry it too. The size
# report goes to OUTPUT_DIR/disk-sizes.txt and to the output.
cmake_minimum_required(VERSION 3.25)

foreach(input SETUP_EXE GAME_EXE SZDD STRIP OBJDUMP SOURCE_DIR OUTPUT_DIR WORK_DIR)
  if(NOT DEFINED ${input} OR "${${input}}" STREQUAL "")
    message(FATAL_ERROR "make-disks: -D${input}=... is missing")
  endif()
endforeach()
foreach(input SETUP_EXE GAME_EXE SZDD)
  if(NOT EXISTS "${${input}}")
    message(FATAL_ERROR "make-disks: ${input} ${${input}} does not exist")
  endif()
endforeach()

# What a 1.44 MB floppy holds: 2,847 clusters of 512 bytes; a file takes whole clusters.
set(disk_bytes 1457664)
set(cluster 512)

# The DLLs every Windows installation has. The game is linked statically; anything else it
# imported would have to go on the disks too.
set(system_dlls advapi32 comctl32 comdlg32 gdi32 kernel32 lz32 msvcrt ole32 oleaut32 shell32
    user32 version winmm)

function(run)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE status ERROR_VARIABLE errors
                  OUTPUT_VARIABLE output)
  if(NOT status EQUAL 0)
    string(REPLACE ";" " " command "${ARGN}")
    message(FATAL_ERROR "make-disks: ${command} failed (${status}): ${errors}")
  endif()
  set(run_output "${output}" PARENT_SCOPE)
endfunction()

# A text file with CRLF line ends, as Notepad wants it.
function(write_crlf source target)
  file(READ "${source}" text)
  string(REPLACE "\r\n" "\n" text "${text}")
  string(REPLACE "\n" "\r\n" text "${text}")
  file(WRITE "${target}" "${text}")
endfunction()

# -- The release time ---------------------------------------------------------------------
if(NOT DEFINED RELEASE_TIME OR "${RELEASE_TIME}" STREQUAL "")
  if(DEFINED ENV{SOURCE_DATE_EPOCH})
    set(RELEASE_TIME "$ENV{SOURCE_DATE_EPOCH}")
  else()
    execute_process(COMMAND git -C "${SOURCE_DIR}" log -1 --format=%ct
                    RESULT_VARIABLE git_status OUTPUT_VARIABLE RELEASE_TIME
                    OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
    if(NOT git_status EQUAL 0 OR NOT RELEASE_TIME MATCHES "^[0-9]+$")
      string(TIMESTAMP RELEASE_TIME "%s" UTC)
    endif()
  endif()
endif()
if(NOT RELEASE_TIME MATCHES "^[0-9]+$")
  message(FATAL_ERROR "make-disks: the release time '${RELEASE_TIME}' is not a number of seconds")
endif()
math(EXPR RELEASE_TIME "${RELEASE_TIME} / 2 * 2")

# -- The files, staged under their names on the disks ------------------------------------
set(stage "${WORK_DIR}/stage")
file(REMOVE_RECURSE "${stage}")
file(MAKE_DIRECTORY "${stage}/plain")

# strip writes a time into the programs' headers: SOURCE_DATE_EPOCH when set, else the
# clock's. The release time keeps two builds of one commit the same.
set(strip ${CMAKE_COMMAND} -E env SOURCE_DATE_EPOCH=${RELEASE_TIME} ${STRIP} -s)
file(COPY_FILE "${SETUP_EXE}" "${stage}/SETUP.EXE")
run(${strip} "${stage}/SETUP.EXE")

file(COPY_FILE "${GAME_EXE}" "${stage}/plain/CARDOVAN.EXE")
run(${strip} "${stage}/plain/CARDOVAN.EXE")
run(${OBJDUMP} -p "${stage}/plain/CARDOVAN.EXE")
string(REGEX MATCHALL "DLL Name: [^\n]+" imports "${run_output}")
foreach(import ${imports})
  string(REGEX REPLACE "^DLL Name: *([^ ]+)\\.[dD][lL][lL] *$" "\\1" dll "${import}")
  string(TOLOWER "${dll}" dll)
  if(NOT dll IN_LIST system_dlls)
    message(FATAL_ERROR "make-disks: the game imports ${import}, which is no Windows system "
                        "DLL: put it on the disks or link it statically")
  endif()
endforeach()
run(${SZDD} "${stage}/plain/CARDOVAN.EXE" "${stage}/CARDOVAN.EX_")

write_crlf("${SOURCE_DIR}/packaging/windows/readme.txt" "${stage}/plain/README.TXT")
file(COPY_FILE "${stage}/plain/README.TXT" "${stage}/README.TXT")
set(installed README.TXT CARDOVAN.EXE)
if(EXISTS "${SOURCE_DIR}/LICENSE")
  write_crlf("${SOURCE_DIR}/LICENSE" "${stage}/plain/LICENSE.TXT")
  file(COPY_FILE "${stage}/plain/LICENSE.TXT" "${stage}/LICENSE.TXT")
  list(APPEND installed LICENSE.TXT)
endif()

# The bytes the installation writes: every installed file at its expanded size.
set(space 0)
foreach(name ${installed})
  file(SIZE "${stage}/plain/${name}" size)
  math(EXPR space "${space} + ${size}")
endforeach()

# -- The script ----------------------------------------------------------------------------
# [Files] in copying order: the files of disk 1 first, so that the installer asks for disk 2
# only once, for the game.
set(files "README.TXT=Cardovan read-me,1,Y\r\n")
if("LICENSE.TXT" IN_LIST installed)
  string(APPEND files "LICENSE.TXT=Cardovan licence,1,Y\r\n")
endif()
string(APPEND files "CARDOVAN.EX_=Cardovan game,2,Y\r\n")
file(WRITE "${stage}/SETUP.INI"
  "[Application]\r\n"
  "Name=Cardovan\r\n"
  "SpaceRequired=${space}\r\n"
  "Directory=C:\\CARDOVAN\r\n"
  "Group Description=Cardovan\r\n"
  "ReadMe=README.TXT\r\n"
  "\r\n[Files]\r\n${files}"
  "\r\n[Icons]\r\n"
  "CARDOVAN.EXE=Cardovan\r\n"
  "README.TXT=Cardovan Read Me\r\n")

set(disk1 SETUP.EXE SETUP.INI README.TXT)
if("LICENSE.TXT" IN_LIST installed)
  list(APPEND disk1 LICENSE.TXT)
endif()
set(disk2 CARDOVAN.EX_)

# -- The disks -------------------------------------------------------------------------------
file(REMOVE_RECURSE "${OUTPUT_DIR}/DISK1" "${OUTPUT_DIR}/DISK2")
set(report "Cardovan for Windows: the disks in ${OUTPUT_DIR}\n")
foreach(number 1 2)
  set(folder "${OUTPUT_DIR}/DISK${number}")
  file(MAKE_DIRECTORY "${folder}")
  set(bytes 0)
  set(used 0)
  set(lines "")
  foreach(name ${disk${number}})
    if(NOT name MATCHES "^[A-Z0-9_]+(\\.[A-Z0-9_]+)?$" OR name MATCHES "^[^.]{9}"
       OR name MATCHES "\\.[^.]{4}")
      message(FATAL_ERROR "make-disks: ${name} is no upper-case 8.3 name")
    endif()
    file(COPY_FILE "${stage}/${name}" "${folder}/${name}")
    file(SIZE "${folder}/${name}" size)
    math(EXPR bytes "${bytes} + ${size}")
    math(EXPR used "${used} + (${size} + ${cluster} - 1) / ${cluster} * ${cluster}")
    string(APPEND lines "  ${name} ${size}\n")
    run(touch -d "@${RELEASE_TIME}" "${folder}/${name}")
  endforeach()
  math(EXPR free "${disk_bytes} - ${used}")
  string(APPEND report "DISK${number}: ${bytes} bytes in files, ${used} of ${disk_bytes} "
                       "bytes of the floppy used, ${free} free\n${lines}")
  if(used GREATER disk_bytes)
    message(FATAL_ERROR "make-disks: DISK${number} needs ${used} bytes, more than the "
                        "${disk_bytes} of a 1.44 MB floppy\n${report}")
  endif()
endforeach()
string(APPEND report "SpaceRequired ${space} (the installed files, expanded)\n")
file(WRITE "${OUTPUT_DIR}/disk-sizes.txt" "${report}")
message("${report}")
