# The same bytes from the same source, whatever folder it was cloned into and whenever it
# is built. Included by the top-level list before any target is made.

# The folders of this machine are mapped out of what the compiler records of the files
# it compiles (__FILE__ in macros, debug information): the source folder is recorded as
# "volutrix", the build folder as "build". The build folder is given last: GCC takes the
# last match, and the build folder is often inside the source folder.
add_compile_options(
    "-ffile-prefix-map=${PROJECT_SOURCE_DIR}=volutrix"
    "-ffile-prefix-map=${PROJECT_BINARY_DIR}=build")

# GNU ld writes the time of the link into the header of a Windows program or library;
# with this option it writes none.
if(WIN32)
    add_link_options(LINKER:--no-insert-timestamp)
endif()

# rcc records each file's time in the resources it compiles into the program: the time of
# the checkout, or SOURCE_DATE_EPOCH when the environment has it. Its commands come from
# Qt's own functions, so every custom command of the build goes through a launcher that
# gives rcc one fixed time, whatever the environment holds; the others run as they are.
set_property(GLOBAL PROPERTY RULE_LAUNCH_CUSTOM "${PROJECT_SOURCE_DIR}/cmake/launch-custom-command.sh")
