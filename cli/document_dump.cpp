/*
 * Turns a loaded configuration document, the radio's info block and the test-data table into a
 * tree of DumpValues, then renders that tree either as aligned text or as a JSON object. The
 * describe functions build each record as an Object of named fields, with lists clipped to their
 * stored counts. Where the editors display a value differently from how it is stored, a field also
 * carries a shown form and, optionally, a JSON key for that form. renderText walks the tree with
 * indentation and fixed columns measured in terminal columns. renderJson maps the same tree onto
 * Qt JSON types, putting each shown form beside its raw value.
 */
#include "cli/document_dump.h"

#include "channels/channel_value_texts.h"
#include "model/code_page.h"
#include "model/companion_files.h"
#include "model/dtmf_digits.h"
#include "model/frequency.h"
#include "model/model_band.h"
#include "model/number_text.h"
#include "model/tone.h"
#include "testmode/test_data_fields.h"

#include <QJsonArray>
#include <QJsonValue>
#include <algorithm>
#include <span>

namespace corvane::cli {

namespace {

using channels::ValueKind;
using Kind = DumpValue::Kind;

DumpValue number(std::int64_t value)
{
    DumpValue v;
    v.kind = Kind::Number;
    v.number = value;
    return v;
}

DumpValue text(std::string utf8)
{
    DumpValue v;
    v.kind = Kind::Text;
    v.text = std::move(utf8);
    return v;
}

// Fixed-width radio text is converted from the radio's code page to UTF-8 before it is stored in
// the tree.
template <std::size_t N> DumpValue text(const model::FixedText<N>& field)
{
    return text(model::codePageToUtf8(field.value()));
}

DumpValue object(std::vector<DumpField> fields)
{
    DumpValue v;
    v.kind = Kind::Object;
    v.fields = std::move(fields);
    return v;
}

// Each element of any iterable range becomes a Number item, in order; this is how the key and scan
// arrays are dumped.
template <typename Range> DumpValue numbers(const Range& values)
{
    DumpValue v;
    v.kind = Kind::List;
    for (const auto value : values) {
        v.items.push_back(number(value));
    }
    return v;
}

// The first `count` entries of a list, each described by `describe`; a count outside the list
// (a record the data-file reader would have refused) is held to the list's size.
template <typename Entries, typename Describe>
DumpValue listed(int count, const Entries& entries, Describe describe)
{
    DumpValue v;
    v.kind = Kind::List;
    // For example, count 5 over three entries gives n = 3, and a negative count gives an empty
    // list.
    const int n = std::clamp(count, 0, static_cast<int>(entries.size()));
    for (int i = 0; i < n; ++i) {
        v.items.push_back(describe(entries[static_cast<std::size_t>(i)]));
    }
    return v;
}

// `shown` is the human-readable form printed after the raw value; an empty `shown` means there is
// none. A non-empty `shownKey` also writes that form into the JSON, under that key.
DumpField field(std::string name, DumpValue value, std::string shown = {}, std::string shownKey = {})
{
    return DumpField{std::move(name), std::move(value), std::move(shown), std::move(shownKey)};
}

// A DTMF code as stored ("F1E") with its shown form ("#1*") when they differ.
template <std::size_t N> DumpField dtmfField(std::string name, const model::FixedText<N>& code)
{
    const std::string stored = code.value();
    const std::string shown = model::dtmfStoredToShown(stored);
    // When the conversion leaves the code unchanged, no shown form is kept, so the text output
    // prints the stored code alone.
    return field(std::move(name), text(code), shown == stored ? std::string() : shown);
}

// Frequencies are shown without a message: a stored text that is no number has no shown form
// rather than the band's lower limit the editors would fall back to.
class QuietPrompts : public model::Prompts
{
public:
    // Any message raised during the frequency conversion is swallowed and only recorded. Ok is
    // returned so the conversion runs to its end.
    model::MessageAnswer showMessage(const std::string&, model::MessageButtons, model::MessageIcon,
                                     const std::string&) override
    {
        complained = true;
        return model::MessageAnswer::Ok;
    }
    bool complained = false;
};

std::string shownFrequency(const model::FixedText<8>& stored, const model::CurrentModel& current)
{
    QuietPrompts quiet;
    const std::string shown = model::frequencyToDisplay(stored.value(), current, quiet);
    // A complaint discards the converted text. The field then has no shown form, which appears as
    // null under rxFrequencyMHz or txFrequencyMHz in JSON.
    return quiet.complained ? std::string() : shown;
}

DumpValue describeChannel(const model::ChannelRecord& c, const model::CurrentModel& current,
                          model::Language language)
{
    // valueText turns a numeric channel setting into its text in the chosen language via
    // ChannelValueText. Settings without a text, such as the reserved bytes, carry only their
    // number.
    auto valueText = [&](ValueKind kind, int value) {
        return channels::ChannelValueText(c, kind, value, language);
    };
    auto toneText = [&](const model::FixedText<4>& code) {
        return model::codeToTone(code.value(), language);
    };
    const std::string rxShown = shownFrequency(c.rxFreq, current);
    const std::string txShown = shownFrequency(c.txFreq, current);
    // Field order here is the order of the text output. Each frequency and tone keeps its stored
    // text as the value and its display form as the shown value.
    return object({
        field("number", number(c.number)),
        field("inUse", number(c.inUse)),
        field("rxFreq", text(c.rxFreq), rxShown, "rxFrequencyMHz"),
        field("txFreq", text(c.txFreq), txShown, "txFrequencyMHz"),
        field("reserved36", number(c.reserved36)),
        field("txCleared", number(c.txCleared)),
        field("rxTone", text(c.rxTone), toneText(c.rxTone), "rxToneText"),
        field("txTone", text(c.txTone), toneText(c.txTone), "txToneText"),
        field("spUnmute", number(c.spUnmute), valueText(ValueKind::SpUnmute, c.spUnmute)),
        field("txPower", number(c.txPower), valueText(ValueKind::TxPower, c.txPower)),
        field("spacing", number(c.spacing), valueText(ValueKind::Spacing, c.spacing)),
        field("busyLockout", number(c.busyLockout), valueText(ValueKind::BusyLockout, c.busyLockout)),
        field("pttId", number(c.pttId), valueText(ValueKind::PttId, c.pttId)),
        field("autodialMemory", number(c.autodialMemory),
              valueText(ValueKind::AutodialMemory, c.autodialMemory)),
        field("reserved68", number(c.reserved68)),
        field("scanAdd", number(c.scanAdd), valueText(ValueKind::ScanAdd, c.scanAdd)),
        field("reserved72", number(c.reserved72)),
        field("reverse", number(c.reverse)),
        field("talkAround", number(c.talkAround)),
        field("optSignal", number(c.optSignal), valueText(ValueKind::OptSignal, c.optSignal)),
        field("signalRelation", number(c.signalRelation),
              valueText(ValueKind::SignalRelation, c.signalRelation)),
        field("call1", number(c.call1), valueText(ValueKind::Call, c.call1)),
        field("call2", number(c.call2), valueText(ValueKind::Call, c.call2)),
    });
}

DumpValue describeOptions(const model::OptionalFeatures& o)
{
    // Options are dumped as bare numbers; only the DTMF code fields get a shown form.
    return object({
        field("totTime", number(o.totTime)),
        field("totWarning", number(o.totWarning)),
        field("squelchLevel", number(o.squelchLevel)),
        field("micSensitivity", number(o.micSensitivity)),
        field("voicePrompt", number(o.voicePrompt)),
        field("batterySave", number(o.batterySave)),
        field("beep", number(o.beep)),
        field("scramblerActivation", number(o.scramblerActivation)),
        field("scramblerBackup", number(o.scramblerBackup)),
        field("pttIdType", number(o.pttIdType)),
        field("pttIdMode", number(o.pttIdMode)),
        dtmfField("pttIdBotCode", o.pttIdBotCode),
        dtmfField("pttIdEotCode", o.pttIdEotCode),
        field("voxFunction", number(o.voxFunction)),
        field("voxLevel", number(o.voxLevel)),
        field("voxDelay", number(o.voxDelay)),
        field("cancelOperation", number(o.cancelOperation)),
        field("voxProceedTone", number(o.voxProceedTone)),
        field("frequencyShow", number(o.frequencyShow)),
        field("cloneMode", number(o.cloneMode)),
        field("noSignalTailElim", number(o.noSignalTailElim)),
        field("tailElimType", number(o.tailElimType)),
        field("callResponse", number(o.callResponse)),
        field("compander", number(o.compander)),
        field("micNoiseReduction", number(o.micNoiseReduction)),
        field("resetAllowed", number(o.resetAllowed)),
    });
}

DumpValue describeDtmf(const model::DtmfSettings& d)
{
    return object({
        field("dtmfSpeed", number(d.dtmfSpeed)),
        field("firstDigitTime", number(d.firstDigitTime)),
        field("firstDigitDelay", number(d.firstDigitDelay)),
        field("starHashTone", number(d.starHashTone)),
        field("dCodeAssignment", number(d.dCodeAssignment)),
        field("sideTone", number(d.sideTone)),
        dtmfField("selfId", d.selfId),
        field("groupCode", number(d.groupCode)),
        field("autoResetTimer", number(d.autoResetTimer)),
        field("callAlert", number(d.callAlert)),
        field("decodingResponse", number(d.decodingResponse)),
        field("clearToTranspond", number(d.clearToTranspond)),
        dtmfField("inhibitCode", d.inhibitCode),
        field("inhibitType", number(d.inhibitType)),
        field("dtmfPttId", number(d.dtmfPttId)),
        dtmfField("botCode", d.botCode),
        dtmfField("eotCode", d.eotCode),
        dtmfField("stunCode", d.stunCode),
        dtmfField("killCode", d.killCode),
    });
}

DumpValue describeFleetSig(const model::FleetSigSettings& f)
{
    return object({
        field("ownFleet", number(f.ownFleet)),
        field("ownId", number(f.ownId)),
        field("fsBaudRate", number(f.fsBaudRate)),
        field("dataTxDelay", number(f.dataTxDelay)),
        field("messageModeTimer", number(f.messageModeTimer)),
        field("pttIdSideTone", number(f.pttIdSideTone)),
    });
}

// Each count is dumped next to its list, and the list itself is clipped to that count through
// listed. A count larger than the array therefore shows up as a mismatch rather than as extra
// entries.
DumpValue describeSettings(const model::RadioSettings& s)
{
    return object({
        field("options", describeOptions(s.options)),
        field("keys", numbers(s.keys)),
        field("scan", numbers(s.scan)),
        field("dtmf", describeDtmf(s.dtmf)),
        field("fleetSig", describeFleetSig(s.fleetSig)),
        field("dtmfMemoryCount", number(s.dtmfMemoryCount)),
        field("dtmfMemory",
              listed(s.dtmfMemoryCount, s.dtmfMemory,
                     [](const model::DtmfMemoryEntry& e) {
                         return object({field("number", number(e.number)), dtmfField("digits", e.digits)});
                     })),
        field("spareListCount", number(s.spareListCount)),
        field("spareList", listed(s.spareListCount, s.spareList,
                                  [](const model::SpareListEntry& e) {
                                      return object(
                                          {field("number", number(e.number)), field("text1", text(e.text1)),
                                           field("text2", text(e.text2)), field("value1", number(e.value1)),
                                           field("value2", number(e.value2))});
                                  })),
        field("embeddedMessage1", text(s.embeddedMessage1)),
        field("embeddedMessage2", text(s.embeddedMessage2)),
        field("fleetListCount", number(s.fleetListCount)),
        field("fleetList", listed(s.fleetListCount, s.fleetList,
                                  [](const model::FleetListEntry& e) {
                                      return object({field("row", number(e.row)),
                                                     field("fleet", number(e.fleet)),
                                                     field("id", number(e.id))});
                                  })),
    });
}

std::string bandText(int bandCode)
{
    // A code outside kBandTexts, for example -1, yields an empty string. That means no shown form
    // in the text output and null under bandText in JSON.
    return bandCode >= 0 && bandCode < static_cast<int>(model::kBandTexts.size())
               ? std::string(model::kBandTexts[static_cast<std::size_t>(bandCode)])
               : std::string();
}

// ---- rendering ----------------------------------------------------------------------------------

constexpr std::size_t kNameColumn = 24;
// Raw values are padded to this width before their shown form, so shown forms line up in one
// column.
constexpr std::size_t kValueColumn = 14;

// Width is counted in terminal columns, using only the lead byte of each sequence.
std::size_t displayWidth(std::string_view utf8)
{
    // Characters, not bytes; wide (CJK) characters take two columns on a terminal.
    std::size_t width = 0;
    for (std::size_t i = 0; i < utf8.size();) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        // The lead byte fixes the sequence length: below 0x80 one byte, below 0xE0 two, below 0xF0
        // three, else four.
        const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        // Three- and four-byte sequences count as two columns; for example "端口" is six bytes but
        // four columns.
        width += length >= 3 ? 2 : 1;
        i += length;
    }
    return width;
}

// Pads to the given width in columns. Text that already fills the width gets one space, so a name
// and its value never run together; for example "channelCount" (12 columns) padded to 24 gains 12
// spaces.
std::string padded(std::string text, std::size_t width)
{
    const std::size_t used = displayWidth(text);
    if (used < width) {
        text.append(width - used, ' ');
    } else {
        text += ' ';
    }
    return text;
}

std::string scalarText(const DumpValue& value)
{
    // Number, Text, Null and List each map to the single piece of text that follows a field's
    // name.
    switch (value.kind) {
    case Kind::Number:
        return model::formatInteger(value.number);
    case Kind::Text:
        // Text is quoted so that leading or trailing spaces in fixed-width fields stay visible.
        return "\"" + value.text + "\"";
    case Kind::Null:
        return "-";
    case Kind::List: {
        std::string joined;
        for (const DumpValue& item : value.items) {
            joined += (joined.empty() ? "" : ", ") + scalarText(item);
        }
        // An empty list prints "(none)" rather than nothing.
        return joined.empty() ? "(none)" : joined;
    }
    case Kind::Object:
        // Objects have no one-line form; renderFields handles them before reaching here.
        break;
    }
    return {};
}

bool isScalarList(const DumpValue& value)
{
    // An empty list passes this check, since all_of is true over no items, so it is printed inline
    // as "(none)".
    return value.kind == Kind::List &&
           std::all_of(value.items.begin(), value.items.end(), [](const DumpValue& item) {
               return item.kind != Kind::Object && item.kind != Kind::List;
           });
}

// Each depth indents two more spaces, and the name column shrinks by the same amount. Values
// therefore stay at column 24: at depth 2 the indent is 4 and the name width 20. Past depth 12 the
// name width drops to 1.
void renderFields(const std::vector<DumpField>& fields, std::size_t depth, std::string& out)
{
    const std::string indent(depth * 2, ' ');
    const std::size_t nameWidth = kNameColumn > indent.size() ? kNameColumn - indent.size() : 1;
    for (const DumpField& f : fields) {
        if (f.value.kind == Kind::Object) {
            // An object prints its name alone on a line, then its fields one level deeper.
            out += indent + f.name + "\n";
            renderFields(f.value.fields, depth + 1, out);
        } else if (f.value.kind == Kind::List && !isScalarList(f.value)) {
            if (f.value.items.empty()) {
                out += indent + padded(f.name, nameWidth) + "(none)\n";
            }
            for (std::size_t i = 0; i < f.value.items.size(); ++i) {
                // Each entry of a list of records gets a heading name[1], name[2] and so on,
                // counted from one. The entry's fields follow one level deeper.
                out += indent + f.name + "[" + model::formatInteger(static_cast<std::int64_t>(i) + 1) + "]\n";
                renderFields(f.value.items[i].fields, depth + 1, out);
            }
        } else {
            std::string line = indent + padded(f.name, nameWidth);
            if (f.shown.empty()) {
                line += scalarText(f.value);
            } else {
                // With a shown form, the raw value is padded to kValueColumn first, so the raw and
                // shown columns stay aligned.
                line += padded(scalarText(f.value), kValueColumn) + f.shown;
            }
            out += line + "\n";
        }
    }
}

// Declared ahead because jsonObjectOf and jsonOf call each other for nested objects and lists.
QJsonValue jsonOf(const DumpValue& value);

QJsonObject jsonObjectOf(const std::vector<DumpField>& fields)
{
    QJsonObject object;
    for (const DumpField& f : fields) {
        // QJsonObject::insert replaces an existing key, so field names within one object must
        // differ for all of them to appear.
        object.insert(QString::fromStdString(f.name), jsonOf(f.value));
        if (!f.shownKey.empty()) {
            // null where the value has no shown form (no TX frequency, a code that names no tone)
            object.insert(QString::fromStdString(f.shownKey),
                          f.shown.empty() ? QJsonValue(QJsonValue::Null)
                                          : QJsonValue(QString::fromStdString(f.shown)));
        }
    }
    return object;
}

QJsonValue jsonOf(const DumpValue& value)
{
    switch (value.kind) {
    case Kind::Number:
        // Numbers go out as qint64 so negative values and wide fields keep their sign.
        return QJsonValue(static_cast<qint64>(value.number));
    case Kind::Text:
        return QJsonValue(QString::fromStdString(value.text));
    case Kind::Null:
        return QJsonValue(QJsonValue::Null);
    case Kind::Object:
        return jsonObjectOf(value.fields);
    case Kind::List: {
        QJsonArray array;
        for (const DumpValue& item : value.items) {
            array.append(jsonOf(item));
        }
        return array;
    }
    }
    return {};
}

} // namespace

// The test-data table in entry order: each entry's label in the Test Data dialog (none for 14
// and 15) and its value, shown in hexadecimal as the dialog shows it before correcting.
DumpValue describeTestData(const model::TestDataTable& table)
{
    DumpValue v;
    v.kind = Kind::List;
    // Every table entry is dumped whatever its length; labels exist only for indexes below
    // kTestFieldCount.
    for (std::size_t entry = 0; entry < table.size(); ++entry) {
        v.items.push_back(object({
            field("label", entry < testmode::kTestFieldCount ? text(std::string(testmode::kTestFields[entry].label))
                                                             : DumpValue{}),
            field("value", number(table[entry]), testmode::hexText(table[entry]), "hexText"),
        }));
    }
    return v;
}

DumpValue describeDocument(const model::ModelState& state, const std::string& dataFile,
                           model::Language language)
{
    const model::ConfigDocument& doc = state.document;
    const std::string modelCode = doc.radioType.modelCode.value();
    // When no flags-file name can be derived from the data file, an empty string is dumped.
    const std::string flagsFile = model::flagsFileName(dataFile).value_or(std::string());
    DumpValue described = object({
        field("file", text(dataFile)),
        field("flagsFile", text(flagsFile)),
        field("channelCount", number(doc.channelCount)),
        field("channels", listed(doc.channelCount, doc.channels,
                                 [&](const model::ChannelRecord& c) {
                                     return describeChannel(c, state.currentModel, language);
                                 })),
        field("radioType", object({
                               field("modelCode", text(doc.radioType.modelCode),
                                     model::modelNameForCode(modelCode), "modelName"),
                               field("bandIndex", number(doc.radioType.bandIndex),
                                     bandText(doc.radioType.bandIndex), "bandText"),
                           })),
        field("settings", describeSettings(doc.settings)),
        field("flags", object({
                           field("alertEnabled", number(state.flags.alertEnabled)),
                           field("functionEnabled", number(state.flags.functionEnabled)),
                           field("bandExtension", number(state.flags.bandExtension)),
                       })),
    });
    // Test data appears only in test mode, appended after the flags, so it is always the last part
    // of the dump.
    if (state.testModeOn) {
        // An underivable test-data file name becomes an empty string, as with flagsFile.
        described.fields.push_back(field("testDataFile", text(model::testDataFileName(dataFile).value_or(""))));
        described.fields.push_back(field("testData", describeTestData(state.testData)));
    }
    return described;
}

DumpValue describeRadioInfo(const model::RadioInfo& info)
{
    // Only the model code and sales area go through code-page conversion; the serial number,
    // production date, batch and customer codes are stored as given.
    auto codePage = [](const std::string& bytes) { return text(model::codePageToUtf8(bytes)); };
    return object({
        field("infoFlags", numbers(info.infoFlags)),
        field("infoModelCode", codePage(info.infoModelCode), model::modelNameForCode(info.infoModelCode),
              "infoModelName"),
        field("infoBandIndex", number(info.infoBandIndex), bandText(info.infoBandIndex), "infoBandText"),
        field("infoSalesArea", codePage(info.infoSalesArea)),
        field("infoSerialNumber", text(info.infoSerialNumber)),
        field("infoProductionDate", text(info.infoProductionDate)),
        field("infoBatchCode", text(info.infoBatchCode)),
        field("infoCustomerCode", text(info.infoCustomerCode)),
    });
}

// Only the root's fields are rendered, starting at depth 0, so the root is expected to be an
// Object such as the describe functions return.
std::string renderText(const DumpValue& root)
{
    std::string out;
    renderFields(root.fields, 0, out);
    return out;
}

QJsonObject renderJson(const DumpValue& root)
{
    // Like renderText, this uses only the root's fields, so a root that is not an Object yields an
    // empty JSON object.
    return jsonObjectOf(root.fields);
}

} // namespace corvane::cli
