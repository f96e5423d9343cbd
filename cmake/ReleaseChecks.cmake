# The 32-bit build cannot run here, so its tests inspect the programs instead: each must be
# a 32-bit Intel 80386 PE image that imports nothing but DLLs Windows itself provides.
enable_testing()
foreach(program Quorvix Tickwell borderless)
  add_test(NAME release.${program}
           COMMAND bash ${PROJECT_SOURCE_DIR}/scripts/check-pe.sh i686-w64-mingw32-objdump
                   $<TARGET_FILE:${program}>)
endforeach()
