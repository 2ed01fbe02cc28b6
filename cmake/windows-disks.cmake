# The Windows disks, laid out by the windows-disks target in <build>/disks/DISK1 and DISK2
# (./package copies them to dist/windows/): setup.exe on the first disk, the game compressed
# on the second.
cardovan_host_tool(disks_szdd szdd)
set(CARDOVAN_DISKS_DIR ${CMAKE_BINARY_DIR}/disks)
add_custom_target(windows-disks
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${CARDOVAN_DISKS_DIR}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CARDOVAN_DISKS_DIR}/DISK1 ${CARDOVAN_DISKS_DIR}/DISK2
  COMMAND ${CMAKE_COMMAND} -E copy $<TARGET_FILE:setup> ${CARDOVAN_DISKS_DIR}/DISK1/SETUP.EXE
  COMMAND ${disks_szdd} $<TARGET_FILE:cardovan> ${CARDOVAN_DISKS_DIR}/DISK2/CARDOVAN.EXE
  DEPENDS setup cardovan ${disks_szdd}
  COMMENT "Laying out the Windows disks in ${CARDOVAN_DISKS_DIR}"
  VERBATIM)
