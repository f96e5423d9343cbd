# The 32-bit build cannot run here, so its tests inspect the programs instead: each must be
# a 32-bit Intel 80386 PE image that imports nothing but DLLs Windows itself provides, with
# the manifest it ships with (borderless has none and runs with its starter's rights).
enable_testing()
foreach(check IN ITEMS "Quorvix admin" "Tickwell admin" "borderless none")
  separate_arguments(check)
  list(GET check 0 program)
  list(GET check 1 manifest)
  add_test(NAME release.${program}
           COMMAND bash ${PROJECT_SOURCE_DIR}/scripts/check-pe.sh i686-w64-mingw32-objdump
                   $<TARGET_FILE:${program}> ${manifest})
endforeach()
