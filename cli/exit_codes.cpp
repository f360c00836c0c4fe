/*
 * Maps the outcome of a finished radio operation to the tool's exit code, and renders the
 * exit-code table as help text. A succeeded result returns Success whatever failure value comes
 * with it. Otherwise several link failures share one code: the three mismatches give Mismatch,
 * killed and stunned give RadioLocked, and the two check failures give CheckFailed.
 */
#include "cli/exit_codes.h"

#include "model/number_text.h"

#include <string>

namespace corvane::cli {

ExitCode exitCodeFor(link::OperationResult result, link::OperationFailure failure)
{
    using link::OperationFailure;
    if (result == link::OperationResult::Succeeded) {
        return ExitCode::Success;
    }
    // Declined and None leave the switch and get the generic Failure code (1) below.
    switch (failure) {
    case OperationFailure::PortNotOpened:
        return ExitCode::PortNotOpened;
    case OperationFailure::NoAnswer:
    case OperationFailure::UnexpectedReply:
        return ExitCode::NoAnswer;
    case OperationFailure::PasswordRefused:
        return ExitCode::PasswordRefused;
    case OperationFailure::ModelMismatch:
    case OperationFailure::BandMismatch:
    case OperationFailure::VersionMismatch:
        return ExitCode::Mismatch;
    case OperationFailure::RadioKilled:
    case OperationFailure::RadioStunned:
        return ExitCode::RadioLocked;
    case OperationFailure::NoChannel:
    case OperationFailure::PackingRejected:
        return ExitCode::NotWritable;
    case OperationFailure::BackupNotSaved:
        return ExitCode::FileError;
    case OperationFailure::CheckFailed:
    case OperationFailure::CheckNotRead:
        return ExitCode::CheckFailed;
    case OperationFailure::Declined: // the tool always confirms: never expected
    case OperationFailure::None:
        break;
    }
    return ExitCode::Failure;
}

std::string exitCodeHelp()
{
    std::string text;
    for (const ExitCodeRow& row : kExitCodeTable) {
        const std::string number = model::formatInteger(static_cast<int>(row.code));
        // Pads the number on the left to four columns, then adds two spaces: 10 becomes "  10
        // check after…" and 0 becomes "   0  success". A number of four or more digits gets no
        // padding.
        text += std::string(number.size() < 4 ? 4 - number.size() : 0, ' ') + number + "  " +
                std::string(row.meaning) + "\n";
    }
    return text;
}

} // namespace corvane::cli
