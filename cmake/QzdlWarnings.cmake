# Warnings are errors in our own code. Third-party headers come in as SYSTEM
# includes (Qt, Boost, curl, httplib), so they do not trip these flags.
function(qzdl_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Werror)
  if(QZDL_SANITIZE)
    # GCC 12's flow analysis under the sanitizers reports uninitialised reads
    # inside the standard library's own templates (std::regex, std::function)
    # that are not there; keep the warning, but not as an error, in that build.
    target_compile_options(${target} PRIVATE -Wno-error=maybe-uninitialized)
  endif()
endfunction()
