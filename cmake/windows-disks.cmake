# The Windows disks, made by the windows-disks target in <build>/disks/DISK1 and DISK2 (./package
# copies them to dist/windows/): setup.exe, its script and the read-me on the first disk, the
# game compressed on the second; packaging/windows/make-disks.cmake says how.
cardovan_host_tool(disks_szdd szdd)
set(CARDOVAN_DISKS_DIR ${CMAKE_BINARY_DIR}/disks)
set(disks_stamp ${CARDOVAN_DISKS_DIR}/disk-sizes.txt)
set(disks_script ${PROJECT_SOURCE_DIR}/packaging/windows/make-disks.cmake)
add_custom_command(OUTPUT ${disks_stamp}
  COMMAND ${CMAKE_COMMAND} -DSETUP_EXE=$<TARGET_FILE:setup> -DGAME_EXE=$<TARGET_FILE:cardovan>
    -DSZDD=${disks_szdd} -DSTRIP=${CMAKE_STRIP} -DOBJDUMP=${CMAKE_OBJDUMP}
    -DSOURCE_DIR=${PROJECT_SOURCE_DIR} -DOUTPUT_DIR=${CARDOVAN_DISKS_DIR}
    -DWORK_DIR=${CMAKE_BINARY_DIR}/disks-work -P ${disks_script}
  DEPENDS setup cardovan ${disks_szdd} ${disks_script}
    ${PROJECT_SOURCE_DIR}/packaging/windows/readme.txt ${PROJECT_SOURCE_DIR}/LICENSE
  COMMENT "Making the Windows disks in ${CARDOVAN_DISKS_DIR}"
  VERBATIM)
# Part of every Windows build: the disk installation test installs from them.
add_custom_target(windows-disks ALL DEPENDS ${disks_stamp})
