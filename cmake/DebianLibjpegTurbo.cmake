# libjpeg-turbo for the cross builds (Windows, the browser): Debian's own source package of the
# release the Linux build links (so that every picture decodes to the same pixels everywhere),
# built as Debian builds it (the libjpeg 6.2 interface, its SIMD code with nasm where the target
# has it) into a static library for the target. It is fetched and built once per build folder, at
# configure time, and reused while the pinned version and the way it is built stay the same.
# Defines the imported target pelzuny_debian_libjpeg.
#
# The including file says how to build it:
#   PELZUNY_LIBJPEG_TURBO_FOR        the target system, for the messages (Windows, WebAssembly)
#   PELZUNY_LIBJPEG_TURBO_TOOLCHAIN  the toolchain file libjpeg-turbo is configured with
#   PELZUNY_LIBJPEG_TURBO_SIMD       ON: the SIMD code is required (so that a missing nasm cannot
#                                    quietly give a slower build); OFF for a target without it
set(PELZUNY_LIBJPEG_TURBO_VERSION "1:2.1.5-2")
# The SHA-256 of that version's .dsc, which in turn pins the hashes of its tarballs.
set(PELZUNY_LIBJPEG_TURBO_DSC_SHA256 "d718ead0dfbcbc8523665c02a7f7152e31039ded641d022868722623bb3b486d")

set(root ${CMAKE_BINARY_DIR}/third_party/libjpeg-turbo)
set(prefix ${root}/install)
set(stamp ${prefix}/built-from)
get_filename_component(toolchain ${PELZUNY_LIBJPEG_TURBO_TOOLCHAIN} NAME)
set(wanted "${PELZUNY_LIBJPEG_TURBO_VERSION} ${PELZUNY_LIBJPEG_TURBO_DSC_SHA256} ${toolchain} SIMD=${PELZUNY_LIBJPEG_TURBO_SIMD}")

set(built "")
if(EXISTS ${stamp})
  file(READ ${stamp} built)
endif()

if(NOT built STREQUAL wanted)
  message(STATUS "libjpeg-turbo ${PELZUNY_LIBJPEG_TURBO_VERSION} for ${PELZUNY_LIBJPEG_TURBO_FOR}: fetching Debian's source")
  file(REMOVE_RECURSE ${root})
  execute_process(
    COMMAND ${PROJECT_SOURCE_DIR}/scripts/debian-source.sh libjpeg-turbo ${PELZUNY_LIBJPEG_TURBO_VERSION}
            ${PELZUNY_LIBJPEG_TURBO_DSC_SHA256} ${root}/apt ${root}/source
    COMMAND_ERROR_IS_FATAL ANY)

  message(STATUS "libjpeg-turbo ${PELZUNY_LIBJPEG_TURBO_VERSION} for ${PELZUNY_LIBJPEG_TURBO_FOR}: building")
  cmake_host_system_information(RESULT jobs QUERY NUMBER_OF_LOGICAL_CORES)
  # As debian/rules configures it: SIMD where the target has it, the default libjpeg 6.2
  # interface with arithmetic coding, -O2. Only the static library is built; the tools, the
  # TurboJPEG interface and Java are not needed.
  execute_process(
    COMMAND ${CMAKE_COMMAND} -S ${root}/source/src -B ${root}/build -G ${CMAKE_GENERATOR}
            -DCMAKE_TOOLCHAIN_FILE=${PELZUNY_LIBJPEG_TURBO_TOOLCHAIN}
            -DCMAKE_BUILD_TYPE=None -DCMAKE_C_FLAGS=-O2 -DCMAKE_INSTALL_PREFIX=${prefix}
            -DENABLE_SHARED=OFF -DENABLE_STATIC=ON -DWITH_TURBOJPEG=OFF -DWITH_JAVA=OFF
            -DWITH_SIMD=${PELZUNY_LIBJPEG_TURBO_SIMD} -DREQUIRE_SIMD=${PELZUNY_LIBJPEG_TURBO_SIMD}
    OUTPUT_FILE ${root}/configure.log ERROR_FILE ${root}/configure.log
    COMMAND_ERROR_IS_FATAL ANY)
  execute_process(
    COMMAND ${CMAKE_COMMAND} --build ${root}/build --target jpeg-static -j ${jobs}
    OUTPUT_FILE ${root}/build.log ERROR_FILE ${root}/build.log
    COMMAND_ERROR_IS_FATAL ANY)

  file(MAKE_DIRECTORY ${prefix}/lib ${prefix}/include)
  file(COPY ${root}/build/libjpeg.a DESTINATION ${prefix}/lib)
  file(COPY ${root}/build/jconfig.h DESTINATION ${prefix}/include)
  foreach(header jpeglib.h jmorecfg.h jerror.h)
    file(COPY ${root}/source/src/${header} DESTINATION ${prefix}/include)
  endforeach()
  file(WRITE ${stamp} "${wanted}")
endif()

add_library(pelzuny_debian_libjpeg STATIC IMPORTED GLOBAL)
set_target_properties(pelzuny_debian_libjpeg PROPERTIES
  IMPORTED_LOCATION ${prefix}/lib/libjpeg.a
  INTERFACE_INCLUDE_DIRECTORIES ${prefix}/include)
