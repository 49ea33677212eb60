# GoogleTest built from Debian's sources with the cross compiler; it names its
# targets GTest::gtest and GTest::gtest_main, as the suites link them.
set(gtest_disable_pthreads ON CACHE BOOL "" FORCE)
set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
add_subdirectory(/usr/src/googletest ${PROJECT_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
# The compiler's Windows thread model lacks the std::mutex of GoogleTest's
# Notification; it gets one that needs none.
target_compile_definitions(gtest PUBLIC GTEST_HAS_NOTIFICATION_=1)
target_compile_options(gtest PUBLIC -include ${CMAKE_CURRENT_LIST_DIR}/GTestNotification.h)
# Its sources are not held to this project's warning rules.
target_compile_options(gtest PRIVATE -Wno-error)
target_compile_options(gtest_main PRIVATE -Wno-error)
