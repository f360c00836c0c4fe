/*
 * Looks up section rows by enum value, builds the standard section sets and parses a comma list of
 * cli names against the table.
 */
#include "print/report_sections.h"

namespace corvane::print {

const SectionRow& sectionRow(Section section)
{
    // The table lists the sections in enum order, so a Section's value is its row index.
    return kSectionTable[bit(section)];
}

SectionSet documentSections()
{
    SectionSet sections = allSections();
    sections.reset(bit(Section::LocalMessage));
    return sections;
}

SectionSet allSections()
{
    return SectionSet().set();
}

std::optional<SectionSet> parseSectionList(std::string_view list)
{
    SectionSet sections;
    while (true) {
        const std::size_t comma = list.find(',');
        const std::string_view word = list.substr(0, comma);
        const SectionRow* found = nullptr;
        for (const SectionRow& row : kSectionTable) {
            if (row.cliName == word) {
                found = &row;
            }
        }
        if (found == nullptr) {
            return std::nullopt; // also an empty word: "channels,,keys" or ""
        }
        sections.set(bit(found->section));
        if (comma == std::string_view::npos) {
            return sections;
        }
        // A trailing comma leaves an empty last word, which fails as unknown; a repeated word only
        // sets its bit again.
        list.remove_prefix(comma + 1);
    }
}

} // namespace corvane::print
