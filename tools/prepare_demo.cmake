# Fills the demo folder with the demo store as it stands today once; an existing demo archive is
# kept, so what a newcomer enters in the demo survives the next build.
string(TIMESTAMP today "%d/%m/%Y")
if(NOT EXISTS "${FOLDER}/Clienti.pro")
    execute_process(COMMAND "${GENERATOR}" "${FOLDER}" --store ${today} COMMAND_ERROR_IS_FATAL ANY)
endif()
