# SPDX-License-Identifier: GPL-3.0-or-later
# Runs lupdate on the program's sources into copies of the .ts files and fails
# when any text lacks its translation (unfinished) or a translation has lost
# its text (obsolete, vanished). The .ts files themselves are not touched.
#
#   cmake -DLUPDATE=... -DSOURCES_LIST=file -DTS_FILES=a.ts;b.ts -DWORK_DIR=dir
#         [-DEXTRA_SOURCE=file.cpp] -P check_translations.cmake

file(REMOVE_RECURSE "${WORK_DIR}")
file(MAKE_DIRECTORY "${WORK_DIR}")
file(STRINGS "${SOURCES_LIST}" sources)
if(EXTRA_SOURCE)
  list(APPEND sources "${EXTRA_SOURCE}")
endif()
file(WRITE "${WORK_DIR}/sources.lst" "")
foreach(source IN LISTS sources)
  file(APPEND "${WORK_DIR}/sources.lst" "${source}\n")
endforeach()

set(copies "")
foreach(ts IN LISTS TS_FILES)
  get_filename_component(name "${ts}" NAME)
  file(COPY_FILE "${ts}" "${WORK_DIR}/${name}")
  list(APPEND copies "${WORK_DIR}/${name}")
endforeach()

execute_process(
  COMMAND "${LUPDATE}" -locations relative "@${WORK_DIR}/sources.lst" -ts ${copies}
  RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "lupdate failed:\n${output}")
endif()

set(failures "")
foreach(copy IN LISTS copies)
  get_filename_component(name "${copy}" NAME)
  file(READ "${copy}" content)
  # Entities end in semicolons, which would split the list of messages.
  string(REPLACE ";" "&#59;" content "${content}")
  string(REGEX MATCHALL "<message[^>]*>([^<]|<[^/]|</[^m])*</message>" messages "${content}")
  foreach(message IN LISTS messages)
    if(message MATCHES "type=\"(unfinished|obsolete|vanished)\"")
      set(kind "${CMAKE_MATCH_1}")
      string(REGEX MATCH "<source>[^<]*" source "${message}")
      string(REPLACE "<source>" "" source "${source}")
      string(APPEND failures "  ${name}: ${kind}: ${source}\n")
    endif()
  endforeach()
endforeach()
if(failures)
  message(FATAL_ERROR "Texts without their translations, or translations without their texts "
                      "(run the update_translations target, then translate in Qt Linguist):\n"
                      "${failures}")
endif()
message(STATUS "Every text has its translation in every language.")
