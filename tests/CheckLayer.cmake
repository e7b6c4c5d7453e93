# Compiles one line, an include, with the include path that a layer of the engine builds with:
# its own header must compile and a header of a layer above must not be found.
#   cmake -DCOMPILER=... -DINCLUDES=a;b -DOWN=engine/x/A.h -DABOVE=engine/y/B.h -DWORK=dir -P
file(MAKE_DIRECTORY "${WORK}")
set(flags -std=c++20 -fsyntax-only)
foreach(dir ${INCLUDES})
  list(APPEND flags "-I${dir}")
endforeach()

function(compile header result output)
  string(MAKE_C_IDENTIFIER "${header}" name)
  set(source "${WORK}/${name}.cpp")
  file(WRITE "${source}" "#include \"${header}\"\n")
  execute_process(COMMAND "${COMPILER}" ${flags} "${source}" RESULT_VARIABLE status
                  OUTPUT_VARIABLE out ERROR_VARIABLE out)
  set(${result} ${status} PARENT_SCOPE)
  set(${output} "${out}" PARENT_SCOPE)
endfunction()

compile("${OWN}" status out)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${OWN} does not compile with its own layer's include path:\n${out}")
endif()
compile("${ABOVE}" status out)
if(status EQUAL 0)
  message(FATAL_ERROR "${ABOVE} is reachable from below its layer")
endif()
if(NOT out MATCHES "No such file|file not found")
  message(FATAL_ERROR "${ABOVE} failed for another reason than not being found:\n${out}")
endif()
