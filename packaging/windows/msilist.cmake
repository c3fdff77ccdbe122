# Writes the WiX source of the MSI package from the staged install tree, the same tree
# (and so the same files) as the NSIS installer's (filelists.cmake):
#   cmake -DSTAGE=<tree> -DVERSION=<version> -DTEMPLATE=<volutrix.wxs.in>
#         -DOUTPUT=<volutrix.wxs> -P msilist.cmake
# Beside OUTPUT it writes OUTPUT.packagecode, the package code for the summary
# information (wixl draws one at random; make-msi.sh sets this one).
#
# Every code of the package is derived from the upgrade code, which is Volutrix's for
# good: each component's from the file's place in the tree (the same file is the same
# component in every build), the product code and the package code from the package's
# contents (this script, the template, the version and every staged file): the same
# package has the same codes, another package other ones. A package of another build,
# later or of the same version, is another product, which replaces the installed one
# (make-msi.sh).
cmake_minimum_required(VERSION 3.25)
foreach(var STAGE VERSION TEMPLATE OUTPUT)
    if(NOT DEFINED ${var})
        message(FATAL_ERROR "msilist.cmake needs -D${var}=...")
    endif()
endforeach()

set(UPGRADE_CODE C408A7B8-E1ED-4957-B89D-1D706FD289BE)

file(GLOB_RECURSE staged LIST_DIRECTORIES false RELATIVE "${STAGE}" "${STAGE}/*")
list(SORT staged)
if(NOT staged)
    message(FATAL_ERROR "nothing is staged in ${STAGE}")
endif()
if(NOT "Volutrix.exe" IN_LIST staged)
    message(FATAL_ERROR "no Volutrix.exe in ${STAGE}")
endif()

file(SHA256 "${CMAKE_CURRENT_LIST_FILE}" script_digest)
file(SHA256 "${TEMPLATE}" template_digest)
set(contents "${script_digest} ${template_digest} ${VERSION}")
foreach(relative IN LISTS staged)
    file(SHA256 "${STAGE}/${relative}" digest)
    string(APPEND contents " ${relative} ${digest}")
endforeach()
string(SHA256 contents "${contents}")
string(UUID PRODUCT_CODE NAMESPACE ${UPGRADE_CODE} NAME "product ${contents}" TYPE SHA1 UPPER)
string(UUID package_code NAMESPACE ${UPGRADE_CODE} NAME "package ${contents}" TYPE SHA1 UPPER)

# An identifier of the package's tables for a path of the tree: its letters, digits and
# dots, the rest made "_" (a table's key allows no more). Two paths that would meet are
# refused rather than merged.
set(used_ids "")
function(table_id prefix relative out)
    string(REGEX REPLACE "[^A-Za-z0-9.]" "_" id "${prefix}_${relative}")
    if(id IN_LIST used_ids)
        message(FATAL_ERROR "two paths of ${STAGE} give the identifier ${id}")
    endif()
    string(LENGTH "${id}" length)
    if(length GREATER 72)
        message(FATAL_ERROR "the identifier ${id} of ${relative} is longer than 72 characters")
    endif()
    set(used_ids ${used_ids} ${id} PARENT_SCOPE)
    set(${out} ${id} PARENT_SCOPE)
endfunction()

# The XML of one folder of the tree: its files, each a component of its own (64-bit, as
# the package), then its sub-folders. wixl finds the files relative to the folder it runs
# in, where make-msi.sh puts the tree as stage/.
set(COMPONENT_REFS "")
function(folder_xml folder indent out)
    set(xml "")
    set(subfolders "")
    foreach(relative IN LISTS staged)
        get_filename_component(parent "${relative}" DIRECTORY)
        if(NOT parent STREQUAL folder)
            # A file further down: the sub-folder of this folder on its way.
            if(folder STREQUAL "")
                set(below "${parent}")
            else()
                string(LENGTH "${folder}/" length)
                string(SUBSTRING "${parent}/" 0 ${length} start)
                if(NOT start STREQUAL "${folder}/")
                    continue()
                endif()
                string(SUBSTRING "${parent}" ${length} -1 below)
            endif()
            string(REGEX REPLACE "/.*" "" first "${below}")
            if(folder STREQUAL "")
                list(APPEND subfolders "${first}")
            else()
                list(APPEND subfolders "${folder}/${first}")
            endif()
            continue()
        endif()
        get_filename_component(name "${relative}" NAME)
        table_id(c "${relative}" component)
        table_id(f "${relative}" file)
        string(UUID guid NAMESPACE ${UPGRADE_CODE} NAME "component ${relative}" TYPE SHA1 UPPER)
        string(APPEND xml "${indent}<Component Id=\"${component}\" Guid=\"${guid}\" Win64=\"yes\">\n"
            "${indent}  <File Id=\"${file}\" Name=\"${name}\" Source=\"stage/${relative}\" KeyPath=\"yes\" />\n"
            "${indent}</Component>\n")
        list(APPEND COMPONENT_REFS "${component}")
    endforeach()
    list(REMOVE_DUPLICATES subfolders)
    foreach(subfolder IN LISTS subfolders)
        get_filename_component(name "${subfolder}" NAME)
        table_id(d "${subfolder}" directory)
        folder_xml("${subfolder}" "${indent}  " inner)
        string(APPEND xml "${indent}<Directory Id=\"${directory}\" Name=\"${name}\">\n${inner}${indent}</Directory>\n")
    endforeach()
    set(${out} "${xml}" PARENT_SCOPE)
    set(COMPONENT_REFS ${COMPONENT_REFS} PARENT_SCOPE)
    set(used_ids ${used_ids} PARENT_SCOPE)
endfunction()

folder_xml("" "          " FILES)
string(UUID STARTMENU_GUID NAMESPACE ${UPGRADE_CODE} NAME "component start menu" TYPE SHA1 UPPER)
list(APPEND COMPONENT_REFS StartMenu)
set(refs "")
foreach(component IN LISTS COMPONENT_REFS)
    string(APPEND refs "      <ComponentRef Id=\"${component}\" />\n")
endforeach()
set(COMPONENT_REFS "${refs}")
configure_file("${TEMPLATE}" "${OUTPUT}" @ONLY)

file(WRITE "${OUTPUT}.packagecode" "${package_code}\n")
