# The image generator, shared by the tests and the benchmark (either may be
# built without the other).
if(NOT TARGET sdboximage)
    add_library(sdboximage STATIC
        ${CMAKE_SOURCE_DIR}/tests/sdbox/CSdBoxImage.cpp
        ${CMAKE_SOURCE_DIR}/tests/sdbox/CSdBoxImage.h)
    target_link_libraries(sdboximage PUBLIC Qt5::Core)
    target_include_directories(sdboximage PUBLIC ${CMAKE_SOURCE_DIR}/tests/sdbox)
endif()
