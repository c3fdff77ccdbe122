# Writes the two file lists of the installer from the staged install tree:
#   FILES    the File commands that install every staged file in its folder
#   UNFILES  the Delete and RMDir commands that remove exactly those files and folders
# so that the uninstaller removes what was installed and nothing else.
#   cmake -DSTAGE=<tree> -DFILES=<files.nsh> -DUNFILES=<unfiles.nsh> -P filelists.cmake
foreach(var STAGE FILES UNFILES)
    if(NOT DEFINED ${var})
        message(FATAL_ERROR "filelists.cmake needs -D${var}=...")
    endif()
endforeach()

file(GLOB_RECURSE staged LIST_DIRECTORIES false RELATIVE "${STAGE}" "${STAGE}/*")
list(SORT staged)
if(NOT staged)
    message(FATAL_ERROR "nothing is staged in ${STAGE}")
endif()

set(install_text "")
set(uninstall_text "")
set(folders "")
set(current_folder "-")
foreach(relative IN LISTS staged)
    get_filename_component(folder "${relative}" DIRECTORY)
    string(REPLACE "/" "\\" windows_relative "${relative}")
    if(NOT folder STREQUAL current_folder)
        set(current_folder "${folder}")
        if(folder STREQUAL "")
            string(APPEND install_text "SetOutPath \"$INSTDIR\"\n")
        else()
            string(REPLACE "/" "\\" windows_folder "${folder}")
            string(APPEND install_text "SetOutPath \"$INSTDIR\\${windows_folder}\"\n")
            # Every folder on the way, so that the uninstaller removes them all.
            set(parent "${folder}")
            while(NOT parent STREQUAL "")
                list(APPEND folders "${parent}")
                get_filename_component(parent "${parent}" DIRECTORY)
            endwhile()
        endif()
    endif()
    string(APPEND install_text "File \"${STAGE}/${relative}\"\n")
    string(APPEND uninstall_text "Delete \"$INSTDIR\\${windows_relative}\"\n")
endforeach()
string(APPEND install_text "SetOutPath \"$INSTDIR\"\n")

# Deepest folders first: a folder is removed once it is empty.
list(REMOVE_DUPLICATES folders)
list(SORT folders ORDER DESCENDING)
foreach(folder IN LISTS folders)
    string(REPLACE "/" "\\" windows_folder "${folder}")
    string(APPEND uninstall_text "RMDir \"$INSTDIR\\${windows_folder}\"\n")
endforeach()

file(WRITE "${FILES}" "${install_text}")
file(WRITE "${UNFILES}" "${uninstall_text}")
