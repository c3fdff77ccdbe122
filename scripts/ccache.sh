# The compiler cache of every build of this tree, sourced by the scripts that configure a
# build after they have set $here: the settings of ccache, and in ccache_launcher the CMake
# settings that put it before the compilers (none where ccache is not installed).

# ccache finds earlier builds of the same tree wherever it was cloned.
export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$here}"
# On a miss, ccache reads the headers a file includes from the dependency file that the
# compiler writes anyway (-MD, which Ninja asks for), instead of running the preprocessor
# once more before compiling: a file not yet in the cache costs a tenth less to compile.
export CCACHE_DEPEND="${CCACHE_DEPEND:-1}"

ccache_launcher=()
if command -v ccache >/dev/null; then
    ccache_launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi
