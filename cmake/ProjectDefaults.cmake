# Compiler settings shared by every target of the project (not by third-party code).

function(qv_defaults target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow -Werror)
  if(QV_FUZZ)
    target_compile_options(${target} PRIVATE -fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=all
                                             -fno-omit-frame-pointer)
    target_link_options(${target} PRIVATE -fsanitize=address,undefined)
  endif()
  if(QV_SANITIZE AND NOT WIN32)
    target_compile_options(${target} PRIVATE -fsanitize=address,undefined -fno-sanitize-recover=all
                                             -fno-omit-frame-pointer)
    target_link_options(${target} PRIVATE -fsanitize=address,undefined)
  endif()
  if(WIN32)
    # Frame pointers keep the stack walk of the diagnostic log honest in the 32-bit build.
    target_compile_options(${target} PRIVATE -fno-omit-frame-pointer)
    # Windows programs carry their runtime inside: they run alone, on any Windows.
    target_link_options(${target} PRIVATE -static -static-libgcc -static-libstdc++ $<$<CONFIG:Release>:-s>)
  endif()
endfunction()

# A Windows program without a console window.
function(qv_windows_program target)
  qv_defaults(${target})
  target_link_options(${target} PRIVATE -mwindows)
endfunction()
