# The sanitizer build: every program keeps the libraries it opens loaded until it ends
# (sanitizers/keeplibrariesloaded.cpp says why). Called at the end of the top folder's
# CMakeLists.txt, once every program of the build is defined.
function(volutrix_keep_libraries_loaded)
    add_library(volutrix_keep_libraries_loaded OBJECT
        ${PROJECT_SOURCE_DIR}/cmake/sanitizers/keeplibrariesloaded.cpp)
    target_link_options(volutrix_keep_libraries_loaded INTERFACE
        -Wl,--export-dynamic-symbol=dlclose)
    set(folders ${PROJECT_SOURCE_DIR})
    while(folders)
        list(POP_FRONT folders folder)
        get_property(targets DIRECTORY ${folder} PROPERTY BUILDSYSTEM_TARGETS)
        foreach(target IN LISTS targets)
            get_target_property(type ${target} TYPE)
            if(type STREQUAL "EXECUTABLE")
                target_link_libraries(${target} PRIVATE volutrix_keep_libraries_loaded)
            endif()
        endforeach()
        get_property(subfolders DIRECTORY ${folder} PROPERTY SUBDIRECTORIES)
        list(APPEND folders ${subfolders})
    endwhile()
endfunction()
