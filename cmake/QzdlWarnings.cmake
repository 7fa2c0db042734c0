# Warnings are errors in our own code. Third-party headers come in as SYSTEM
# includes (Qt, Boost, curl, httplib), so they do not trip these flags.
function(qzdl_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Werror)
endfunction()
