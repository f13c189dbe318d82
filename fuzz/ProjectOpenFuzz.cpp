// Opens arbitrary bytes as a project file, of either format, in the project document; a
// project that opens is moved in time and saved again.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "fuzz/FuzzInput.h"
#include "project/ProjectDocument.h"
#include "ui/DialogResponder.h"

namespace {

// Nobody is at the panels: every box is confirmed.
class Confirming final : public DialogResponder {
public:
    BoxAnswer Answer(const char*, const char*, MessageBoxKind) override { return BoxAnswer::Yes; }
    void TakeReport(const char*, std::span<const std::string>) override {}
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Confirming confirming;
    const ScopedDialogResponder installed(confirming);
    const InputFolder folder("project");
    const std::string path = folder.Write("input.prj", data, size);
    if (path.empty()) return 0;
    ProjectDocument document;
    if (document.Open(String(path.c_str())) != 0) return 0;
    (void)document.SetTime(0.5);
    (void)document.SaveProject(String(folder.Path("saved.prj").c_str()));
    return 0;
}
