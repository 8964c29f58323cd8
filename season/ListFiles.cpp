#include "season/ListFiles.h"

#include "common/ToInt.h"
#include "common/XmlDataFile.h"
#include "common/XmlWriter.h"
#include "platform/core/AsciiCase.h"
#include "platform/core/Clock.h"
#include "platform/core/CodePage.h"
#include "platform/core/FileReading.h"
#include "platform/core/Files.h"
#include "platform/core/PutInPlaceLock.h"
#include "season/LeftOut.h"
#include "season/MoxConfiguration.h"
#include "season/MoxDirectory.h"
#include "season/SeasonFileNames.h"

using platform::AsciiLower;

std::string ListDamage::Finding() const { return platform::NotReadText(reason); }

std::string ListDamage::Text() const {
    return reason.empty() ? platform::NotReadToEndText(file) : PathInText(file) + " " + Finding();
}

void ListDamage::Note() const {
    if (Any()) LeftOutRun::Note(LeftOutKind::kFile, file, Finding());
}

std::string NotWrittenOverText(const ListDamage& damage) {
    return damage.Text() + ", so it is not written over (mend it with \"Edit data files\" on the Utilities tab)";
}

std::string NotWrittenOverText(const std::string& fileName, const std::string& reason) {
    return NotWrittenOverText(ListDamage{fileName, reason});
}

void WriteVenueElement(std::FILE* file) {
    XmlOpenElement(file, "venue");
    XmlStrAttr(file, "type", gDirectory.Type);
    XmlStrAttr(file, "season", gDirectory.Season);
    XmlStrAttr(file, "ncaadivision", gDirectory.Division);
    XmlCloseLeaf(file, "venue");
}

namespace listfile {

bool MaySaveList(const ListDamage& unread, const platform::FileAsRead& asRead, const std::string& path,
                 const std::string& name, std::string* error, bool& readAgain, const std::function<void()>& reread) {
    readAgain = false;
    std::string why;
    if (unread.Any()) {
        why = NotWrittenOverText(unread);
    } else if (path.empty()) {
        why = IdNameError(name);
    } else if (!platform::StillAsRead(platform::AsReadAt(asRead, path), path)) {
        why = platform::ChangedSinceReadText(platform::NameOf(path));
        reread();
        readAgain = true;
    } else {
        return true;
    }
    if (error) *error = why;
    return false;
}

bool WriteDataFile(const std::string& path, const std::string& root, std::string* error,
                   const std::function<void(std::FILE*)>& body, platform::FileAsRead& read, bool* changed) {
    std::string why;
    bool changedSince = false;
    const bool saved = SaveXmlDataFile(
        path,
        [&](XmlTextBuffer& buffer) {
            std::FILE* f = buffer.file();
            XmlEscapeScope plain(false);
            XmlWriterReset();
            XmlOpenElement(f, root.c_str());
            XmlStrAttr(f, "source", gConfig.title);
            XmlStrAttr(f, "version", "1.0.0");
            XmlStrAttr(f, "date", platform::ShortDateToday());
            XmlEndStartTag(f);
            WriteVenueElement(f);
            body(f);
            XmlCloseParent(f, root.c_str());
            return true;
        },
        read, &why, &changedSince);
    if (changed) *changed = changedSince;
    if (!saved && error) *error = changedSince ? why : PathInText(path) + ": " + why;
    return saved;
}

bool SaveListWith(const ListDamage& unread, platform::FileAsRead& asRead, const std::string& path,
                  const std::string& name, std::string* error, bool& readAgain, const std::function<void()>& reread,
                  const std::function<bool(platform::FileAsRead& read, bool* changed)>& write) {
    if (!MaySaveList(unread, asRead, path, name, error, readAgain, reread)) return false;
    platform::FileAsRead read = platform::AsReadAt(asRead, path);
    bool changed = false;
    if (write(read, &changed)) {
        asRead = read;
        return true;
    }
    if (changed) {
        reread();
        readAgain = true;
    }
    return false;
}

bool SaveListFile(const ListDamage& unread, platform::FileAsRead& asRead, const std::string& path,
                  const std::string& name, const std::string& root, std::string* error, bool& readAgain,
                  const std::function<void()>& reread, const std::function<void(std::FILE*)>& body) {
    return SaveListWith(unread, asRead, path, name, error, readAgain, reread,
                        [&](platform::FileAsRead& read, bool* changed) {
                            return WriteDataFile(path, root, error, body, read, changed);
                        });
}

bool ReadRooted(XmlEventReader TdmodMoxDirParse::*which, const std::string& text, const std::string& root,
                const std::function<void(const std::string&, const XmlAttributes&)>& onElement) {
    // The module exists while the configuration lives; a private one serves
    // the moments before and after.
    TdmodMoxDirParse fallback;
    TdmodMoxDirParse& module = dmodMoxDirParse ? *dmodMoxDirParse : fallback;
    XmlEventReader& reader = module.*which;
    module.rootName = AsciiLower(root);
    module.inRoot = false;
    bool rootMet = false;
    reader.OnBegin = [&](const std::string& name, const XmlAttributes& attrs) {
        const std::string n = AsciiLower(name);
        if (n == module.rootName) {
            module.inRoot = true;
            rootMet = true;
            return;
        }
        if (module.inRoot) onElement(n, attrs);
    };
    reader.OnEnd = [&](const std::string& name) {
        if (AsciiLower(name) == module.rootName) module.inRoot = false;
    };
    const XmlParseResult result = reader.Parse(text);
    reader.OnBegin = nullptr;
    reader.OnEnd = nullptr;
    return result.Whole() && rootMet;
}

bool Flag(std::string_view value) { return ToInt(value) != 0; }

ListRead ReadListFile(const std::string& path, const std::function<bool(const std::string& text)>& parse,
                      std::string& reason, platform::FileAsRead* asRead) {
    const auto text = platform::ReadFileSnapshot(path, kMaxListFileBytes, &reason);
    if (asRead) *asRead = text ? platform::FileReadAs(path, *text) : platform::NothingReadAt(path);
    if (!text) return reason.empty() ? ListRead::kMissing : ListRead::kDamaged;
    return parse(text->bytes) ? ListRead::kWhole : ListRead::kDamaged;
}

bool ListStepTaken(const platform::PutInPlaceLock& step, const std::string& path, std::string* error) {
    if (step.refusal().empty()) return true;
    if (error) *error = PathInText(path) + ": " + step.refusal();
    return false;
}

}  // namespace listfile
