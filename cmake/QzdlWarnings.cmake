# -Wall -Wextra on our own code always. Third-party headers come in as SYSTEM
# includes (Qt, Boost, curl, httplib), so they do not trip these flags.
#
# Warnings stop the build only with QZDL_WERROR=ON, which the project's own
# scripts (scripts/build, scripts/test, CI) turn on for the compiler they set
# up. A user's or packager's build, with any build type and an older or newer
# compiler, reports a new warning but still builds.
option(QZDL_WERROR "Treat compiler warnings as errors" OFF)

function(qzdl_warnings target)
  if(MSVC)
    # The sources are UTF-8 (their Chinese literals become GBK at run time).
    target_compile_options(${target} PRIVATE /W4 /utf-8)
    if(QZDL_WERROR)
      target_compile_options(${target} PRIVATE /WX)
    endif()
    return()
  endif()
  target_compile_options(${target} PRIVATE -Wall -Wextra)
  if(QZDL_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
    if(QZDL_SANITIZE)
      # GCC 12's flow analysis under the sanitizers reports uninitialised reads
      # inside the standard library's own templates (std::regex, std::function)
      # that are not there; keep the warning, but not as an error, in that build.
      target_compile_options(${target} PRIVATE -Wno-error=maybe-uninitialized)
    endif()
  endif()
endfunction()
