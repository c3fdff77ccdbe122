# Installs the libraries that Windows programs load from beside them: those of Qt and of
# the compiler that the given programs import, and what those import in turn. A library
# found in none of the folders is a system library, there on every Windows.
#   cmake -DOBJDUMP=<MinGW objdump> -DPROGRAMS=<exe;dll...> -DFOLDERS=<dir;...>
#         -DDESTINATION=<dir> -P runtimelibraries.cmake
# (CMake's own look-up of runtime dependencies refuses a cross build, and on Linux it
# would miss Qt6Core.dll: Windows names are compared in lower case, files are not.)
cmake_minimum_required(VERSION 3.25)

foreach(var OBJDUMP PROGRAMS FOLDERS DESTINATION)
    if(NOT DEFINED ${var})
        message(FATAL_ERROR "runtimelibraries.cmake needs -D${var}=...")
    endif()
endforeach()

# Every library of the folders, by its name in lower case; the first folder wins.
foreach(folder IN LISTS FOLDERS)
    file(GLOB libraries "${folder}/*.dll")
    foreach(library IN LISTS libraries)
        get_filename_component(name "${library}" NAME)
        string(TOLOWER "${name}" name)
        if(NOT DEFINED path_${name})
            set(path_${name} "${library}")
        endif()
    endforeach()
endforeach()

set(queue ${PROGRAMS})
set(seen "")
set(found "")
while(queue)
    list(POP_FRONT queue file)
    execute_process(COMMAND "${CMAKE_COMMAND}" -E env LC_ALL=C "${OBJDUMP}" -p "${file}" OUTPUT_VARIABLE imports RESULT_VARIABLE status)
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "${OBJDUMP} cannot read ${file}")
    endif()
    string(REGEX MATCHALL "DLL Name: [^\n]+" imports "${imports}")
    foreach(import IN LISTS imports)
        string(REPLACE "DLL Name: " "" name "${import}")
        string(STRIP "${name}" name)
        string(TOLOWER "${name}" name)
        if(name IN_LIST seen)
            continue()
        endif()
        list(APPEND seen "${name}")
        if(DEFINED path_${name})
            list(APPEND found "${path_${name}}")
            list(APPEND queue "${path_${name}}")
        endif()
    endforeach()
endwhile()

if(NOT found)
    message(FATAL_ERROR "no library of Qt or of the compiler among the imports of ${PROGRAMS}")
endif()
list(SORT found)
file(INSTALL ${found} DESTINATION "${DESTINATION}")
