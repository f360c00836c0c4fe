#pragma once
// The "Write Options" of Corvane in the per-user settings store (organisation and application
// "Corvane", group "Settings"): whether a write backs the radio up first ("BackupBeforeWrite")
// and reads it back to check it afterwards ("CheckAfterWrite"), each "1" or "0". Both are on
// until the user turns them off; a value that is neither reads as on.

namespace corvane::platform {

struct WriteSafeguards
{
    bool backup = true;
    bool verify = true;

    friend bool operator==(const WriteSafeguards&, const WriteSafeguards&) = default;
};

WriteSafeguards readWriteSafeguards();
void writeWriteSafeguards(const WriteSafeguards& safeguards);

} // namespace corvane::platform
