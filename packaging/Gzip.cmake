# cmake -DGZIP=... -DINPUT=... -DOUTPUT=... -P Gzip.cmake: OUTPUT is INPUT compressed as Debian
# wants its manual pages and changelogs: the best compression, and neither the file's name
# nor its time inside, so that the same input always gives the same bytes.
execute_process(COMMAND "${GZIP}" -9 -n -c "${INPUT}" OUTPUT_FILE "${OUTPUT}" RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    file(REMOVE "${OUTPUT}")
    message(FATAL_ERROR "gzip ${INPUT}: ${status}")
endif()
