# Checks the includes of one library's folder (cmake -P, run by the build).
#   NAME             library (or header folder) name, for the messages
#   ROOT             source root; OWN: the folder, relative to ROOT
#   QT_FREE          ON: no Qt header may be included
#   CHECK_INCLUDES   ON: a "folder/File.h" include must name OWN or one of
#                    LINKED (the folders of the libraries it links), and each
#                    of LINKED must be included somewhere (else a stale link)
#   LINKED, LIBRARY_FOLDERS   comma-separated folders relative to ROOT
#   STAMP            written when every check passes
# Every fault is listed, then the script fails.
cmake_minimum_required(VERSION 3.25)

string(REPLACE "," ";" linked "${LINKED}")
string(REPLACE "," ";" library_folders "${LIBRARY_FOLDERS}")
file(GLOB files ${ROOT}/${OWN}/*.cpp ${ROOT}/${OWN}/*.h)
list(SORT files)

set(faults)
set(used)
foreach(file IN LISTS files)
  file(RELATIVE_PATH shown ${ROOT} ${file})
  file(STRINGS ${file} lines REGEX "^[ \t]*#[ \t]*include")
  foreach(line IN LISTS lines)
    if(QT_FREE AND line MATCHES "#[ \t]*include[ \t]*[<\"](Q[A-Za-z0-9_]*|Qt[A-Za-z0-9_]*/[^>\"]*|q[a-z0-9_]*\\.h)[>\"]")
      list(APPEND faults "${shown}: ${CMAKE_MATCH_1} is a Qt header, and ${NAME} is a Qt-free library")
    endif()
    if(CHECK_INCLUDES AND line MATCHES "#[ \t]*include[ \t]*\"([^\"]+)\"")
      set(header ${CMAKE_MATCH_1})
      get_filename_component(folder ${header} DIRECTORY)
      if(folder STREQUAL "" OR folder STREQUAL OWN)
        # its own header
      elseif(folder IN_LIST linked)
        list(APPEND used ${folder})
      elseif(folder IN_LIST library_folders)
        list(APPEND faults "${shown}: includes ${header}, but ${NAME} does not link the library of ${folder}")
      else()
        list(APPEND faults "${shown}: includes ${header}, which is in no library folder")
      endif()
    endif()
  endforeach()
endforeach()
if(CHECK_INCLUDES)
  foreach(folder IN LISTS linked)
    if(NOT folder IN_LIST used)
      list(APPEND faults "${NAME} links the library of ${folder} but includes none of its headers: a stale link")
    endif()
  endforeach()
endif()

if(faults)
  string(REPLACE ";" "\n  " faults "${faults}")
  message(FATAL_ERROR "Library boundary check of ${NAME} failed:\n  ${faults}")
endif()
get_filename_component(stamp_dir ${STAMP} DIRECTORY)
file(MAKE_DIRECTORY ${stamp_dir})
file(TOUCH ${STAMP})
