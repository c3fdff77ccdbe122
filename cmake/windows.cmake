# The Windows build, cross-compiled with MinGW-w64 and Qt for Windows (scripts/windows).
# Included by the top-level list before any target is made.

# The tests of this build are Windows programs: CTest runs them under Wine.
if(CMAKE_CROSSCOMPILING)
    set(CMAKE_CROSSCOMPILING_EMULATOR ${PROJECT_SOURCE_DIR}/tests/windows/wine-run.sh)
endif()

# Of the benchmarks, the start-up one is built for Windows too (bench/CMakeLists.txt); the
# fuzz targets need clang's libFuzzer.

# Tests of Linux's own services, not built for Windows (each has its Windows counterpart,
# or the service does not exist there):
set(VOLUTRIX_TESTS_NOT_BUILT
    # the advice file on a full disk (/dev/full), a read-only mount, file-size limits
    # (setrlimit), named pipes and sockets: Unix file-system faults
    tst_advicefaults gui_tst_advice_faults
    # start-up with the advice file as a named pipe, under file-descriptor limits
    gui_tst_startup
    # printing through CUPS queues that the test starts, the PDF queue of cups-pdf, and
    # the printing errors of a CUPS scheduler stopped, without queues or answering in part,
    # the texts of the printing dialogs for a CUPS printer, markup in what a CUPS queue says
    # of itself (Windows shows the system's own print dialog)
    gui_tst_printingcups gui_tst_printingpdfqueue gui_tst_printingnoprinter gui_tst_printingfrench
    gui_tst_printingsilentservice gui_tst_printingmarkup
    # the printed PDF read back with poppler's Linux programs, which Wine does not start
    # (the Windows build prints with the same layout code, which the logic tests cover)
    gui_tst_printingpdf
    # the message dialogs on an X server (Xvfb) under each Linux desktop's settings, and
    # the log-off through an X session manager
    gui_tst_dialogsdesktop gui_tst_sessionlogoff
    # the title bar's menu on an X server with and without a window manager
    gui_tst_systemmenudesktop
)
