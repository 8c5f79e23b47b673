# A folder of inputs that holds nothing must fail the replay even when other
# inputs are named beside it: a seed generator that stopped writing one
# target's corpus would otherwise leave that target replaying only its
# regression files, and every run would still look green.
# -DTARGET=<fuzz program> -DWORK=<scratch folder> -DOTHER=<a non-empty input>
set(empty ${WORK}/empty-corpus)
file(REMOVE_RECURSE ${empty})
file(MAKE_DIRECTORY ${empty})
execute_process(COMMAND ${TARGET} ${empty} ${OTHER}
    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(rc EQUAL 0)
    message(FATAL_ERROR "an empty input folder was replayed as a pass: ${out}")
endif()
if(NOT err MATCHES "empty-corpus")
    message(FATAL_ERROR "the failure does not name the empty folder (exit ${rc}): ${err}")
endif()
