#pragma once
// corvane-cli doctor: the connection test (link/connection_doctor.h) on a real port or the virtual
// radio. Prints the port, then one line per check as it is decided: its verdict, what was found
// and, where it failed, the fix on the line below. All of it on stdout: it is what the command
// is for. Exit code 0 when the radio answered, PortNotOpened when the device, the rights or the
// opening failed, NoAnswer when the radio did not answer.

#include "cli/cli_commands.h"
#include "cli/exit_codes.h"
#include "link/connection_doctor.h"
#include "model/text_pair.h"

#include <string>

namespace corvane::cli {

ExitCode runDoctor(const std::string& portId, model::Language language, const CliEnvironment& environment);

// The report's lines as the command prints them ("[OK] Device: ...", "    Fix: ...").
std::string doctorLineText(const link::DoctorLine& line, model::Language language);

ExitCode doctorExitCode(const link::DoctorResult& result);

} // namespace corvane::cli
