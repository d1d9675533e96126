# Writes a man page from a program's own --help text, so the two never
# disagree. Run as a script:
#   cmake -DPROGRAM=path -DNAME=MakeWDG -DSUMMARY="..." -DVERSION=x.y.z
#         -DOUT=MakeWDG.1 -P HelpToMan.cmake
# (qlmwc writes its page from its command table: qlmwc_manpage.)

function(roff_escape text out)
  string(REPLACE "\\" "\\e" text "${text}")
  # A line starting with a dot or an apostrophe would be read as a request.
  string(REGEX REPLACE "(^|\n)([.'])" "\\1\\\\&\\2" text "${text}")
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

function(run_help out)
  execute_process(COMMAND "${PROGRAM}" ${ARGN} OUTPUT_VARIABLE text RESULT_VARIABLE rc ERROR_QUIET)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${PROGRAM} ${ARGN} failed (${rc})")
  endif()
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

run_help(usage --help)
string(TOUPPER "${NAME}" upper)
roff_escape("${usage}" usage_roff)
set(page ".TH ${upper} 1 \"\" \"${NAME} ${VERSION}\" \"Quarsel Modwright\"\n")
string(APPEND page ".SH NAME\n${NAME} \\- ${SUMMARY}\n")
string(APPEND page ".SH DESCRIPTION\n.nf\n${usage_roff}.fi\n")

string(APPEND page ".SH EXIT STATUS\n0 on success; any other value means the command did not do all it was asked.\n")
string(APPEND page ".SH SEE ALSO\nThe program's README and docs/ folder.\n")
file(WRITE "${OUT}.tmp" "${page}")
file(RENAME "${OUT}.tmp" "${OUT}")
