# Warnings are errors in our own code. Third-party headers come in as SYSTEM
# includes (Qt, Boost, curl, httplib), so they do not trip these flags.
function(qzdl_warnings target)
  if(MSVC)
    # The sources are UTF-8 (their Chinese literals become GBK at run time).
    target_compile_options(${target} PRIVATE /W4 /utf-8)
    return()
  endif()
  target_compile_options(${target} PRIVATE -Wall -Wextra -Werror)
  if(QZDL_SANITIZE)
    # GCC 12's flow analysis under the sanitizers reports uninitialised reads
    # inside the standard library's own templates (std::regex, std::function)
    # that are not there; keep the warning, but not as an error, in that build.
    target_compile_options(${target} PRIVATE -Wno-error=maybe-uninitialized)
  endif()
endfunction()
