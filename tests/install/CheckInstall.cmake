# Installs the build into a scratch prefix and checks what a user gets:
# moxtn and vistrel side by side in bin, nothing else there; the desktop
# entries naming the installed programs (valid by desktop-file-validate when
# it is there); the report files' type for Vistrel (read by
# update-mime-database when it is there); and the launcher that starts the
# installed moxtn in its per-user start directory.
#   cmake -DBUILD_DIR=... -DPREFIX=... [-DVALIDATE=...] [-DUPDATE_MIME=...] -P CheckInstall.cmake

set(_problems "")
macro(problem text)
  string(APPEND _problems "\n  ${text}")
endmacro()

# Whether path is a file the user may run.
function(is_program path out)
  execute_process(COMMAND test -f "${path}" -a -x "${path}" RESULT_VARIABLE _rc)
  if(_rc EQUAL 0)
    set(${out} TRUE PARENT_SCOPE)
  else()
    set(${out} FALSE PARENT_SCOPE)
  endif()
endfunction()

file(REMOVE_RECURSE "${PREFIX}")
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD_DIR}" --prefix "${PREFIX}"
                RESULT_VARIABLE _rc OUTPUT_VARIABLE _out ERROR_VARIABLE _out)
if(NOT _rc EQUAL 0)
  message(FATAL_ERROR "cmake --install failed:\n${_out}")
endif()

# The programs, side by side and alone in bin.
file(GLOB _bin RELATIVE "${PREFIX}/bin" "${PREFIX}/bin/*")
list(SORT _bin)
if(NOT _bin STREQUAL "moxtn;vistrel")
  problem("bin holds \"${_bin}\" instead of moxtn and vistrel")
endif()
foreach(_program moxtn vistrel)
  is_program("${PREFIX}/bin/${_program}" _runs)
  if(NOT _runs)
    problem("bin/${_program} is not an executable program")
  endif()
endforeach()

# The desktop entries.
set(_launcher "${PREFIX}/libexec/moxtn/start-moxtn")
set(_entries "${PREFIX}/share/applications/moxtn.desktop" "${PREFIX}/share/applications/vistrel.desktop")
set(_wanted
    "Exec=\"${_launcher}\""
    "Exec=\"${PREFIX}/bin/vistrel\" %f\nMimeType=application/x-moxtn-report")
foreach(_entry _line IN ZIP_LISTS _entries _wanted)
  if(NOT EXISTS "${_entry}")
    problem("${_entry} is missing")
    continue()
  endif()
  file(READ "${_entry}" _text)
  string(FIND "${_text}" "${_line}" _at)
  if(_at EQUAL -1)
    problem("${_entry} lacks the line(s) \"${_line}\":\n${_text}")
  endif()
  if(VALIDATE)
    execute_process(COMMAND "${VALIDATE}" "${_entry}" RESULT_VARIABLE _rc OUTPUT_VARIABLE _out ERROR_VARIABLE _out)
    if(NOT _rc EQUAL 0 OR NOT _out STREQUAL "")
      problem("desktop-file-validate ${_entry}:\n${_out}")
    endif()
  endif()
endforeach()

# The report files' type: every fixed report name is one of its patterns.
set(_mime "${PREFIX}/share/mime")
if(NOT EXISTS "${_mime}/packages/moxtn-report.xml")
  problem("share/mime/packages/moxtn-report.xml is missing")
elseif(UPDATE_MIME)
  execute_process(COMMAND "${UPDATE_MIME}" "${_mime}" RESULT_VARIABLE _rc OUTPUT_VARIABLE _out ERROR_VARIABLE _out)
  if(NOT _rc EQUAL 0 OR NOT EXISTS "${_mime}/globs2")
    problem("update-mime-database ${_mime}:\n${_out}")
  else()
    file(READ "${_mime}/globs2" _globs)
    foreach(_report game.box game.pre team.res team.ind team.gbg indiv.gbg career.ind conf.ind career.rec season.rec)
      string(FIND "${_globs}" "application/x-moxtn-report:${_report}\n" _at)
      if(_at EQUAL -1)
        problem("the report type has no pattern ${_report}")
      endif()
    endforeach()
  endif()
endif()

# The launcher starts the installed moxtn in the start directory it makes,
# by the absolute path the desktop entry gives and by a path relative to the
# folder it is started from. Moxtn writes its settings there at once and
# then waits for the user; it is stopped after a few seconds.
is_program("${_launcher}" _runs)
if(NOT _runs)
  problem("${_launcher} is not an executable program")
else()
  get_filename_component(_above "${PREFIX}" DIRECTORY)
  get_filename_component(_prefix_name "${PREFIX}" NAME)
  foreach(_how absolute relative)
    if(_how STREQUAL "absolute")
      set(_run "${_launcher}")
    else()
      set(_run "${_prefix_name}/libexec/moxtn/start-moxtn")
    endif()
    set(_home "${PREFIX}/home-${_how}")
    file(MAKE_DIRECTORY "${_home}")
    execute_process(COMMAND "${CMAKE_COMMAND}" -E env --unset=MOXTN_HOME "HOME=${_home}"
                            "XDG_CONFIG_HOME=${_home}/.config" QT_QPA_PLATFORM=offscreen "${_run}"
                    WORKING_DIRECTORY "${_above}" TIMEOUT 5 RESULT_VARIABLE _rc OUTPUT_VARIABLE _out ERROR_VARIABLE _out)
    if(NOT EXISTS "${_home}/moxtn/moxtn.ini")
      problem("the launcher started as ${_run} did not start moxtn in ${_home}/moxtn (${_rc}):\n${_out}")
    endif()
  endforeach()
endif()

if(_problems)
  message(FATAL_ERROR "The installed layout is not right:${_problems}")
endif()
