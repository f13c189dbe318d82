/*
 * Exercises particle groups inside a document tree, from the menu command that makes one to the
 * files it leaves on disk. ApplySettings is the centre: it attaches the effect file the base name
 * leads to and settles the particle count between request, file and memory. WriteFrame and
 * ReadFrame then move records to and from that file, while the project tests write the settings as
 * text and read them back. The fixture sets up the registry, the current Simulation and the type
 * factory that groups depend on, so these must be in place before a group is made.
 */
#include "project/ParticleGroupInstance.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "document/ChangeFlags.h"
#include "document/StatusInfo.h"
#include "document/TreeDocument.h"
#include "engine/CurrentSimulation.h"
#include "engine/GravityAction.h"
#include "engine/Simulation.h"
#include "formats/EffectAccess.h"
#include "formats/EffectFileRegistry.h"
#include "formats/ObjectFileOutput.h"
#include "formats/ProjectFileStream.h"
#include "host/Host.h"
#include "platform/PlayLists.h"
#include "project/ParticleGroup.h"
#include "project/SettingsGroups.h"
#include "tests/engine/ProjectStreamFixtures.h"
#include "tests/formats/IffBytes.h"
#include "tests/formats/TempFolder.h"
#include "tests/host/QuietHost.h"
#include "tests/ui/RecordingResponder.h"
#include "ui/MessageNode.h"
#include "ui/ToolkitServices.h"

namespace {

// Bytes of one recorded frame: 12 for the form, 12 for the FRFL chunk, 8 chunk headers of 8 bytes,
// and 57 for each particle (12 + 1 + 4 + 4 + 4 + 4 + 16 + 12 over the channels). So 24 + 64 + 57 *
// 1000 = 57088. The head of the file adds 26.
constexpr uint64_t kFrameOf1000 = 57088;

// Turns the type names found in a project file into groups. A name that is not listed gives null,
// which the caller has to check.
std::unique_ptr<PropertyGroup> CreateProjectGroup(const String& typeName) {
    if (typeName == "ParticleGroupInstance") return std::make_unique<ParticleGroupInstance>();
    if (typeName == "ParticleGroup") return std::make_unique<ParticleGroup>();
    return nullptr;
}

// A project's "Particle Groups" folder as the root of a document, with a current Simulation,
// the companion's registry of effect files and a content folder.
class ParticleGroupTest : public ::testing::Test {
protected:
    // folder is declared before host, so its path is ready when the host's options are made.
    // ContentHost is static because it runs while the fixture is still being built.
    ParticleGroupTest() : host(ContentHost(folder.Root())) {
        lists.effectFiles = &registry;
        host.Registry().Publish(PlayLists::kName, &lists);
        ToolkitServices::SetLookup(host.Lookup());
        SetCurrentSimulation(&simulation);
        // The factory is global state; the previous one is kept so that the destructor can put it
        // back for later tests.
        previousFactory = PropertyGroup::InstallTypeFactory(CreateProjectGroup);
        document.SetRoot(std::make_unique<ParticleGroup>());
        groups = static_cast<ParticleGroup*>(document.Root());
    }
    ~ParticleGroupTest() override {
        // The tree is emptied first, so that its groups are destroyed while the Simulation, the
        // registry and the services can still be reached. Left to the document's own destructor,
        // that would happen after the lines below had taken these away.
        document.SetRoot(nullptr);
        PropertyGroup::InstallTypeFactory(previousFactory);
        SetCurrentSimulation(nullptr);
        ToolkitServices::SetLookup(nullptr);
    }

    static HostOptions ContentHost(const std::string& content) {
        HostOptions options = QuietHost();
        options.contentDirectory = content;
        return options;
    }

    // The document owns the group, so the reference holds until the group is deleted or the root
    // is replaced. A new group is appended, hence LastChild.
    ParticleGroupInstance& NewGroup() {
        EXPECT_TRUE(document.ItemMenu(0, groups));
        return *static_cast<ParticleGroupInstance*>(groups->LastChild());
    }

    std::string Content(const std::string& name) const { return folder.Path(name); }
    // A plain C string, so the tests compare it with a std::string; EXPECT_EQ on two char pointers
    // would compare addresses.
    const char* StatusText() const { return document.Status().Text().Text(); }

    TempFolder folder;
    Host host;
    EffectFileRegistry registry;
    PlayLists lists{};
    Simulation simulation;
    GroupFactory previousFactory = nullptr;
    TreeDocument document;
    ParticleGroup* groups = nullptr;
};

// A file written before the group opens it: count particles, locked or not, with the frames.
void WriteEffectFile(const std::string& path, uint32_t count, LockState lock, const std::string& frames = {}) {
    // Six bytes of head: the count, a zero byte and the lock flag. With the form and the chunk
    // header, a file without frames has 12 + 8 + 6 = 26 bytes.
    const std::string head = IffChunk("HEAD", Be32(count) + '\0' + (lock == LockState::kLocked ? '\1' : '\0'));
    WriteWholeFile(path, IffGroup("FORM", "ZDM2", head + frames));
}

TEST_F(ParticleGroupTest, GroupsFromTheMenuRecordIntoFilesOfTheirOwn) {
    // This group has the same default base name as the first one below, so the missing file shows
    // that the tree, not the name, makes a group open one.
    ParticleGroupInstance loose;
    EXPECT_EQ(loose.AttachedFile(), nullptr) << "a group outside the tree opens no file";
    EXPECT_EQ(loose.stats, "(no access)");
    EXPECT_FALSE(std::filesystem::exists(Content("PGROUP.zdm")));

    ParticleGroupInstance& first = NewGroup();
    ParticleGroupInstance& second = NewGroup();
    ASSERT_TRUE(document.ItemKey(ParticleGroup::kCreateKey, groups));
    ParticleGroupInstance& third = *static_cast<ParticleGroupInstance*>(groups->LastChild());
    EXPECT_EQ(first.name, "PGROUP");
    EXPECT_EQ(second.name, "PGROUP_");
    EXPECT_EQ(third.name, "PGROUP__");
    ASSERT_EQ(first.WriteFrame(0, 0.0), kEffectOk);
    // Frame 1 of an empty file brings frame 0 with it, so this file ends up with two frames, while
    // the second group's file has its head alone.
    ASSERT_EQ(third.WriteFrame(1, 0.0), kEffectOk);
    EXPECT_EQ(std::filesystem::file_size(Content("PGROUP.zdm")), 26 + kFrameOf1000);
    EXPECT_EQ(std::filesystem::file_size(Content("PGROUP_.zdm")), 26u);
    EXPECT_EQ(std::filesystem::file_size(Content("PGROUP__.zdm")), 26 + 2 * kFrameOf1000);
    ASSERT_NE(third.AttachedFile(), nullptr);
    EXPECT_EQ(third.AttachedFile()->FileName(), Content("PGROUP__.zdm").c_str());
    // The stats text is brought up to date by applying the settings, so this comes before it is
    // read.
    third.ApplySettings();
    EXPECT_EQ(third.stats, "2 frames; 1000 particles");
    EXPECT_EQ(third.Count(), 1000u);
    EXPECT_NE(simulation.Groups().IndexOf(&third), -1) << "one of the Simulation's groups";
}

// One name already taken, and the name a new group with the default base PGROUP must end up with
// beside it.
struct NameCase {
    const char* other;
    const char* expected;
};

// Names clash when they lead to one file: spelled relative or absolute, never by case alone.
TEST_F(ParticleGroupTest, UniqueNamesCompareTheFilesTheNamesLeadTo) {
    // Kept in a variable of its own because the table holds a bare pointer into it.
    const std::string absolute = Content("PGROUP");
    // A clash adds an underscore. The absolute path and the one through ".." both lead to
    // PGROUP.zdm in the content folder, while "pgroup" counts as another file and leaves PGROUP
    // free.
    const NameCase cases[] = {
        {"PGROUP", "PGROUP_"},
        {"pgroup", "PGROUP"},
        {absolute.c_str(), "PGROUP_"},
        {"Effects/../PGROUP", "PGROUP_"},
        {"", "PGROUP"},  // leads to no file
    };
    for (NameCase c : cases) {
        ParticleGroupInstance& other = NewGroup();
        other.name = c.other;
        other.ApplySettings();
        // Appended directly instead of through the menu, so that the call of MakeUniqueName under
        // test is made here. The tree takes over the group, and DeleteItem removes it.
        auto* group = new ParticleGroupInstance;
        groups->AppendChild(group);
        group->MakeUniqueName();
        EXPECT_EQ(group->name, c.expected) << "beside " << other.name.Text();
        // Both groups go before the next round; otherwise their names would count as taken there
        // as well.
        document.DeleteItem(group);
        document.DeleteItem(&other);
    }
    ParticleGroupInstance& blank = NewGroup();
    blank.name = "";
    ParticleGroupInstance& alsoBlank = NewGroup();
    alsoBlank.name = "";
    EXPECT_FALSE(alsoBlank.MakeUniqueName()) << "two names that lead to no file do not clash";
}

TEST_F(ParticleGroupTest, RecordedFramesReadBackTheirBirthTimesFreeRecordsAndLinks) {
    ParticleGroupInstance& group = NewGroup();
    // The span is used until the end of the test, which holds because the group's count stays at
    // 1000 and its records are not reallocated.
    std::span<ParticleRecord> records = group.Records();
    records[0].birthTime = 0.5f;
    records[0].position = {1.0, 2.0, 3.0};
    records[0].velocity = {3.0, 0.0, 0.0};
    records[0].chainLink = 999;
    records[1].birthTime = 1.0f;
    records[1].chainLink = 1200;  // names no record of the group
    records[999].birthTime = 1.5f;
    // Written at time 2.0, so the births at 0.5, 1.0 and 1.5 are stored as ages of 1.5, 1.0 and
    // 0.5.
    for (uint32_t frame = 0; frame < 3; ++frame) ASSERT_EQ(group.WriteFrame(frame, 2.0), kEffectOk);
    EXPECT_EQ(std::filesystem::file_size(Content("PGROUP.zdm")), 26 + 3 * kFrameOf1000);

    // Clears the records and marks the first 1000 as taken, so that what is checked below must
    // come from the frame.
    group.Reset(0.0);
    group.NoteTakenBelow(1000);
    // Read at time 3.0 with 30 frames a second. A birth is the time less the age, 3.0 - 1.5 = 1.5,
    // and the previous position is one frame back along the velocity, 1.0 - 3.0 / 30 = 0.9.
    ASSERT_EQ(group.ReadFrame(1, 3.0, 30.0), kEffectOk);
    EXPECT_EQ(records[0].birthTime, 1.5f) << "the age of 1.5 counts back from the frame's own time";
    EXPECT_EQ(records[0].position, (Vec3{1.0, 2.0, 3.0}));
    EXPECT_EQ(records[0].previousPosition, (Vec3{0.9, 2.0, 3.0}));
    EXPECT_EQ(records[0].chainLink, 999);
    EXPECT_EQ(records[1].chainLink, -1);
    EXPECT_EQ(records[999].birthTime, 2.5f);
    EXPECT_TRUE(IsFree(records[2]));
    EXPECT_EQ(group.Details()[2].size, 1.0f);
    // Records 0 and 1 are alive and 2 is free, so the search for a free record has to begin at 2
    // again.
    EXPECT_EQ(group.FirstFreeCandidate(), 2u);
    EXPECT_EQ(StatusText(), std::string("Reading PGROUP (frame 1)..."));

    // The file has frames 0 to 2. Asking for frame 7 succeeds and leaves nothing alive.
    ASSERT_EQ(group.ReadFrame(7, 3.0, 30.0), kEffectOk);
    for (const ParticleRecord& r : records) ASSERT_TRUE(IsFree(r)) << "a frame past the end empties the group";
}

TEST_F(ParticleGroupTest, LinksReadBackOnlyWhenTheyNameARecordOfTheFrame) {
    ParticleGroupInstance& group = NewGroup();
    ASSERT_EQ(group.WriteFrame(0, 0.0), kEffectOk);
    // 1000 links of 4 bytes. The first five are -5, 1200, 1000, 999 and 0: below the range, far
    // above it, one past its end, and its two ends. The three outside read back as -1.
    std::vector<uint8_t> links(4000, 0);
    const std::string values = Be32(0xfffffffbu) + Be32(1200) + Be32(1000) + Be32(999) + Be32(0);
    std::copy(values.begin(), values.end(), links.begin());
    // Writes the raw channel past the recorder, which would have replaced the bad links itself.
    // The access is closed before the group reads the frame.
    EffectAccess* access = group.AttachedFile()->OpenAccess(AccessKind::kReader);
    ASSERT_EQ(access->Write(0, kChannelLink, links), kEffectOk);
    group.AttachedFile()->CloseAccess(access);

    ASSERT_EQ(group.ReadFrame(0, 0.0, 30.0), kEffectOk);
    const std::vector<int32_t> expected = {-1, -1, -1, 999, 0};
    for (size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(group.Records()[i].chainLink, expected[i]) << i;
}

// A file written by something else, with a position chunk of 8 bytes a particle: the
// position takes its default, the sizes are read.
TEST_F(ParticleGroupTest, ChannelsOfAnotherSizeAreNotRead) {
    // Two particles would need 24 bytes of position, and this chunk has 16. The size chunk has the
    // 8 bytes expected and holds 2.0 and 3.0.
    const std::string frame = IffGroup("FORM", "FRAM", IffChunk("FRFL", Be32(0)) + IffChunk("POSN", Bytes(16, '\x41')) +
                                                           IffChunk("PSIZ", Be32(0x40000000) + Be32(0x40400000)));
    // Written before the group exists, under the default base name, so that the new group finds it
    // and takes its count of 2.
    WriteEffectFile(Content("PGROUP.zdm"), 2, LockState::kLocked, frame);
    ParticleGroupInstance& group = NewGroup();
    ASSERT_EQ(group.Count(), 2u);
    // A value other than the default, so that a position merely left alone would be noticed.
    group.Records()[0].position = {5.0, 5.0, 5.0};
    ASSERT_EQ(group.ReadFrame(0, 0.0, 30.0), kEffectOk);
    EXPECT_EQ(group.Records()[0].position, Vec3{});
    EXPECT_EQ(group.Details()[0].size, 2.0f);
    EXPECT_EQ(group.Details()[1].size, 3.0f);
}

TEST_F(ParticleGroupTest, ALockedFileKeepsItsCountAndItsFrames) {
    // No frames, so the lock alone is what keeps the 500 against the group's default request of
    // 1000.
    WriteEffectFile(Content("PGROUP.zdm"), 500, LockState::kLocked);
    const std::string before = ReadWholeFile(Content("PGROUP.zdm"));
    ParticleGroupInstance& group = NewGroup();
    EXPECT_EQ(group.Count(), 500u);
    EXPECT_EQ(group.lockOut, 1);
    // The request is given up, not just ignored: after applying, requestedCount shows the file's
    // 500 again.
    group.requestedCount = 2000;
    group.ApplySettings();
    EXPECT_EQ(group.Count(), 500u);
    EXPECT_EQ(group.requestedCount, 500u);
    EXPECT_EQ(group.WriteFrame(0, 0.0), kEffectRefused);
    group.EraseFrames();
    EXPECT_EQ(StatusText(), std::string("Effect file data is locked.  No changes made."));
    EXPECT_EQ(ReadWholeFile(Content("PGROUP.zdm")), before);

    // Clearing the setting is how a locked file is opened for changes again; it takes effect when
    // the settings are applied.
    group.lockOut = 0;
    group.ApplySettings();
    EXPECT_FALSE(group.AttachedFile()->IsLocked()) << "the flag goes into the file";
}

// An existing file with frames sets the count; a file that cannot be rebuilt keeps its count
// and the status says so.
TEST_F(ParticleGroupTest, TheFileWinsOverTheRequestedCount) {
    ParticleGroupInstance& group = NewGroup();
    ASSERT_EQ(group.WriteFrame(0, 0.0), kEffectOk);
    // Takes a second reference to the file the group already has open, which is why it is released
    // by name further down.
    EffectFile* file = registry.Open(Content("PGROUP.zdm").c_str());
    // An open access, even a reader's, keeps the file from being rebuilt. The request for 2000
    // therefore fails and the group goes back to the file's 1000.
    EffectAccess* busy = file->OpenAccess(AccessKind::kReader);
    group.requestedCount = 2000;
    group.ApplySettings();
    EXPECT_EQ(group.Count(), 1000u);
    EXPECT_EQ(group.requestedCount, 1000u);
    EXPECT_EQ(file->ParticleCount(), 1000u);
    EXPECT_EQ(StatusText(), "Unable to modify the Effect File (ZDM) '" + Content("PGROUP.zdm") + "'.");
    file->CloseAccess(busy);
    registry.Release(Content("PGROUP.zdm").c_str());

    // With the access closed the same step succeeds, although the file holds a frame. The size
    // shows that the frame survives, cut down to ten particles: 24 + 64 + 570 bytes after the
    // head.
    group.requestedCount = 10;
    group.ApplySettings();
    EXPECT_EQ(group.Count(), 10u);
    EXPECT_EQ(std::filesystem::file_size(Content("PGROUP.zdm")), 26 + 24 + 8 * 8 + 57 * 10u);

    ParticleGroupInstance& second = NewGroup();
    // The second group came with PGROUP_ and a count of 1000. Given the first one's base name it
    // shares the same EffectFile object and takes over its ten particles.
    second.name = "PGROUP";
    second.ApplySettings();
    EXPECT_EQ(second.AttachedFile(), group.AttachedFile());
    EXPECT_EQ(second.Count(), 10u) << "a file with frames sets the count";
}

// Refuses every count above the limit, as a machine without the memory would.
class SmallMachineGroup : public ParticleGroupInstance {
public:
    // Logs the count asked for, then either resizes or, above 5000, empties the buffer and reports
    // failure. The comma expression does the emptying before it yields false.
    bool Resize(uint32_t n) override {
        asked.push_back(n);
        return n <= 5000 ? ParticleBuffer::Resize(n) : (ParticleBuffer::Resize(0), false);
    }
    std::vector<uint32_t> asked;
};

TEST_F(ParticleGroupTest, CountsAreLimitedToWhatAFrameAndTheMachineHold) {
    EXPECT_EQ(ParticleGroupInstance::MaxParticleCount(), 37675149u);
    SmallMachineGroup group;
    // First the request is cut to the maximum, which this group refuses, then the group falls back
    // to 1000. The two entries in asked are these two attempts; the group stands outside the tree,
    // so no file has a say in the count.
    group.requestedCount = 4000000000u;
    group.ApplySettings();
    EXPECT_EQ(group.asked, (std::vector<uint32_t>{37675149u, 1000u}));
    EXPECT_EQ(group.Count(), 1000u);
    EXPECT_EQ(group.requestedCount, 1000u);
    EXPECT_EQ(StatusText(), std::string("Not enough memory for 37675149 particles."));
}

TEST_F(ParticleGroupTest, DuplicateCopiesTheSettingsIntoAGroupOfItsOwn) {
    ParticleGroupInstance& group = NewGroup();
    group.showTails = 0;
    group.orientation = 1;
    group.headShape = 1;
    group.requestedCount = 300;
    group.ApplySettings();
    // Makes a particle alive in the original, to show that the copy receives the settings but none
    // of the particles.
    group.Records()[0].birthTime = 0.0f;
    ASSERT_TRUE(document.ItemKey('c', &group));
    auto& copy = *static_cast<ParticleGroupInstance*>(groups->LastChild());
    ASSERT_NE(&copy, &group);
    // Name() is the label in the tree and name the base of the effect file. The label gets a
    // suffix, while the base is made unique so that the copy records into a file of its own.
    EXPECT_EQ(copy.Name(), "PGROUP (copy)");
    EXPECT_EQ(copy.name, "PGROUP_");
    EXPECT_EQ(copy.Count(), 300u);
    EXPECT_NE(copy.serialId, group.serialId);
    EXPECT_TRUE(IsFree(copy.Records()[0]));
    EXPECT_EQ(copy.drawer.drawType, ParticleDrawType::Ticks);
    // Orientation 1 sits in its own bits of the options, and the tails bit is missing because
    // showTails is 0.
    EXPECT_EQ(copy.drawer.options & (kShowTails | kOrientationMask), 1u << kOrientationShift);
    // The copy is selected by a posted message, so the selection is right only once the queue is
    // empty.
    DispatchPostedMessages(PostedDelivery::All);
    EXPECT_EQ(document.NextSelected(SelectionWalk::Restart), &copy);
    ASSERT_NE(copy.AttachedFile(), nullptr);
    EXPECT_EQ(copy.AttachedFile()->ParticleCount(), 300u);
}

TEST_F(ParticleGroupTest, EraseFramesEmptiesTheFile) {
    // A group without a file has nothing to erase, and the status line says so.
    ParticleGroupInstance loose;
    loose.EraseFrames();
    EXPECT_EQ(StatusText(), std::string("Effect file data not in use.  No changes made."));

    ParticleGroupInstance& group = NewGroup();
    for (uint32_t frame = 0; frame < 40; ++frame) ASSERT_EQ(group.WriteFrame(frame, 0.0), kEffectOk);
    ASSERT_TRUE(document.ItemMenu(ParticleGroupInstance::kEraseFramesCommand, &group));
    EXPECT_EQ(StatusText(), std::string("Erasing Frames done."));
    EXPECT_EQ(group.AttachedFile()->FrameCount(), 0u);
    // Just the head is left: the frames are cut from the file, not only dropped from its count.
    EXPECT_EQ(std::filesystem::file_size(Content("PGROUP.zdm")), 26u);
    EXPECT_EQ(document.Status().Maximum(), 0u) << "the progress range is put back";
}

TEST_F(ParticleGroupTest, DeletedGroupsLeaveTheSimulationAndTheRegistry) {
    GravityAction gravity;
    // Registered before the group is made, so the new group has to be linked to an action that is
    // already there; deleting the group must undo that link.
    simulation.RegisterAction(gravity);
    ParticleGroupInstance& group = NewGroup();
    EXPECT_EQ(gravity.links.size(), 1u);
    ASSERT_TRUE(document.DeleteItem(&group));
    EXPECT_TRUE(gravity.links.empty());
    EXPECT_EQ(simulation.Groups().Count(), 0u);
    // Release returns false when no reference to the file is left, so the group must have given
    // back its own when it was deleted.
    EXPECT_FALSE(registry.Release(Content("PGROUP.zdm").c_str())) << "its reference was given back";
    // The Simulation belongs to the fixture and outlives the local action, which therefore has to
    // leave the list before the test ends. RemoveCurrent takes out the list's current entry, so
    // the search comes first.
    simulation.Actions().First();
    ASSERT_NE(simulation.FindAction(gravity), nullptr);
    simulation.Actions().RemoveCurrent();
}

TEST_F(ParticleGroupTest, DrawingTakesThePointSizeWithinWhatTheDrawerHolds) {
    ParticleGroupInstance& group = NewGroup();
    ViewOptions options;
    // Each pair is the size asked for and the size stored, which is held between 1 and 7: 0
    // becomes 1, and 8 and 1000 become 7.
    const std::pair<uint32_t, uint32_t> sizes[] = {{2, 2}, {7, 7}, {8, 7}, {0, 1}, {1000, 7}};
    for (const auto& [size, bits] : sizes) {
        // A fresh list for each round, so that First() is the drawable added by this call of Draw.
        PointerList<Drawable> drawables;
        ViewContext context{&drawables, &options, nullptr};
        options.PointLineSize = size;
        EXPECT_EQ(group.Draw(context), 1);
        EXPECT_EQ(drawables.First(), &group.drawer);
        EXPECT_EQ((group.drawer.options & kSizeMask) >> kSizeShift, bits) << size;
    }
}

TEST_F(ParticleGroupTest, EditsOfWhatTheViewShowsAskForARedraw) {
    ParticleGroupInstance& group = NewGroup();
    namespace Row = ParticleGroupRow;
    // Row 0, the name and the stats change nothing in the 3D view, so the tree alone is asked to
    // redraw.
    for (int32_t row : {0, Row::Name, Row::Stats}) EXPECT_EQ(group.Update(0.0, row), ChangeFlag::Tree) << row;
    for (int32_t row : {Row::EffectFileBase, Row::Count, Row::Type, Row::Shape, Row::ShowTails, Row::ShowStrands,
                        Row::ShowIndex, Row::Orientation, Row::LockOut, Row::Simulate})
        EXPECT_EQ(group.Update(0.0, row), ChangeFlag::Tree | ChangeFlag::View3D) << row;
    // The folder answers row 0 with both flags, unlike a single group.
    EXPECT_EQ(groups->Update(0.0, 0), ChangeFlag::Tree | ChangeFlag::View3D);
}

// ---- The project file ----

std::string Block(ParticleGroupInstance& group) {
    // The fatal assertion leaves just the lambda, so the bytes written up to then are still
    // returned and compared.
    return WrittenBytes([&](ProjectFileStream& stream) { ASSERT_EQ(group.WriteProject(stream), kStreamOk); });
}

TEST_F(ParticleGroupTest, TheBlockOfADefaultGroup) {
    ParticleGroupInstance& group = NewGroup();
    // The serial number differs from group to group, so it is put in at run time. The base name is
    // written relative to the content folder.
    const std::string expected = "Name PGROUP\r\nReferenceID " + std::to_string(group.serialId) +
                                 "\r\nCount 1000\r\nEffectFile PGROUP\r\nType POINTS\r\nHeadShape GEOMETRY\r\n"
                                 "ShowTails 1\r\nShowStrands 1\r\nShowParticleIndeces 0\r\nOrientation ALIGNTOPATH\r\n"
                                 "Simulate 1\r\nSources \r\n{\r\n}\r\n";
    EXPECT_EQ(Block(group), expected);
}

TEST_F(ParticleGroupTest, TheBlockOfAChangedGroupReadsBackWhole) {
    ParticleGroupInstance& group = NewGroup();
    group.SetName("Sparks");
    // Paths inside the content folder are written relative to it, as Effects/sparks and
    // Objects/a.lwo are in the expected text; /elsewhere/b.lwo lies outside and stays absolute.
    group.name = Content("Effects/sparks").c_str();
    group.requestedCount = 250;
    group.effectObjectType = 3;
    group.headShape = 5;
    group.showTails = group.showStrands = 0;
    group.showParticleIndeces = 1;
    group.orientation = 0;
    group.simulate = 0;
    group.sourceFiles = {Content("Objects/a.lwo").c_str(), "/elsewhere/b.lwo"};
    // The folder has to exist before the settings are applied, as that is when the effect file is
    // created in it.
    std::filesystem::create_directory(Content("Effects"));
    group.ApplySettings();
    const std::string expected = "Name Sparks\r\nReferenceID " + std::to_string(group.serialId) +
                                 "\r\nCount 250\r\nEffectFile Effects/sparks\r\nType SUBOBJECTS\r\nHeadShape NONE\r\n"
                                 "ShowTails 0\r\nShowStrands 0\r\nShowParticleIndeces 1\r\nOrientation FORWARD\r\n"
                                 "Simulate 0\r\nSources \r\n{\r\n\tFile \"Objects/a.lwo\"\r\n\tFile \"/elsewhere/b.lwo\"\r\n}\r\n";
    const std::string written = Block(group);
    ASSERT_EQ(written, expected);

    ParticleGroupInstance read;
    // The extra line checks that ReadProject returns false for a keyword it does not know and
    // leaves the rest of the line to the caller, who skips it.
    ReadBytes(written + "Unknown 1\r\n", [&](ProjectFileStream& stream) {
        String keyword;
        while (stream.NextKeyword(keyword) == kStreamOk) {
            if (read.ReadProject(stream, keyword)) continue;
            EXPECT_EQ(keyword, "Unknown");
            stream.SkipLine();
        }
    });
    EXPECT_EQ(read.serialId, group.serialId);
    EXPECT_EQ(read.requestedCount, 250u);
    // The count that gets written is the one applied, not the one requested, so the settings are
    // applied before the two texts are compared.
    read.ApplySettings();
    EXPECT_EQ(Block(read), expected);
}

TEST_F(ParticleGroupTest, UnknownWordsReadAsTheFirstValues) {
    ParticleGroupInstance read;
    // Each keyword is known and is taken, although its value is not. Type and HeadShape fall back
    // to 0, Orientation to 2, and a count that is no number leaves the default of 1000.
    ReadBytes("Type CIRCLES\r\nHeadShape BLOB\r\nOrientation SIDEWAYS\r\nCount many\r\n", [&](ProjectFileStream& stream) {
        String keyword;
        while (stream.NextKeyword(keyword) == kStreamOk) EXPECT_TRUE(read.ReadProject(stream, keyword));
    });
    EXPECT_EQ(read.effectObjectType, 0);
    EXPECT_EQ(read.headShape, 0);
    EXPECT_EQ(read.orientation, 2);
    EXPECT_EQ(read.requestedCount, 1000u);
}

TEST_F(ParticleGroupTest, AProjectTreeOfGroupsReadsBackIntoFilesOfTheirOwn) {
    NewGroup();
    // Set but never applied: the project file gets the count in force, 1000, as the last check
    // shows.
    NewGroup().requestedCount = 20;
    const std::string tree = WrittenBytes([&](ProjectFileStream& stream) { ASSERT_EQ(groups->WriteProjectTree(stream), kStreamOk); });
    // The old tree goes before the new one is read, so that its groups have let go of their files
    // and base names.
    document.SetRoot(nullptr);
    std::unique_ptr<PropertyGroup> root;
    ReadBytes(tree, [&](ProjectFileStream& stream) {
        String keyword;
        // The first keyword opens the root's block, and the rest of that line is its type name.
        // Once the root is made, ReadGroupBlock reads its settings and children up to the end of
        // the block.
        ASSERT_EQ(stream.NextKeyword(keyword), kStreamOk);
        String type;
        ASSERT_EQ(stream.ReadLine(type), kStreamOk);
        root = CreateProjectGroup(type);
        ASSERT_NE(root, nullptr);
        EXPECT_EQ(root->ReadGroupBlock(stream), kStreamEndOfBlock);
    });
    document.SetRoot(std::move(root));
    // Reading sets the fields alone. The broadcast, sent once the tree is in the document, makes
    // each group apply them and attach its file.
    document.Root()->BroadcastToTree(0.0);
    auto* first = static_cast<ParticleGroupInstance*>(document.Root()->FirstChildGroup());
    auto* second = static_cast<ParticleGroupInstance*>(first->NextSiblingGroup());
    // The names were written relative to the content folder and come back as full paths.
    EXPECT_EQ(first->name, Content("PGROUP").c_str());
    EXPECT_EQ(second->name, Content("PGROUP_").c_str());
    EXPECT_NE(first->AttachedFile(), second->AttachedFile());
    EXPECT_EQ(second->Count(), 1000u) << "the count typed but not applied was not written";
}

// ---- Effect objects ----

struct EffectObjectCase {
    int32_t type;
    bool withSource;
    int result;
    // The end of the report, not all of it: earlier lines may come before these.
    std::vector<std::string> lastLines;
};

TEST_F(ParticleGroupTest, EffectObjectsOfEachTypeReportTheirOutcome) {
    RecordingResponder responder;
    ParticleGroupInstance& group = NewGroup();
    const std::string base = Content("PGROUP");
    const std::string failed = "Unable to create LWO file '" + base + ".'";
    const EffectObjectCase cases[] = {
        {0, false, kObjectWriteOk, {"Created " + base + ".lwo", "Operation successful."}},
        {1, false, kObjectWriteOk, {"Operation successful."}},
        {2, false, kObjectWriteFailed, {failed}},
        {3, false, kObjectWriteFailed, {failed}},
        {2, true, kObjectWriteFailed, {"Could not access Polygon Source Object " + Content("missing.lwo"), failed}},
        {7, false, kObjectWriteFailed, {failed}},
    };
    for (const EffectObjectCase& c : cases) {
        group.effectObjectType = c.type;
        group.sourceFiles.clear();
        if (c.withSource) group.sourceFiles.push_back(Content("missing.lwo").c_str());
        responder.reports.clear();
        EXPECT_EQ(group.CreateEffectObject(), c.result) << c.type;
        ASSERT_EQ(responder.reports.size(), 1u) << c.type;
        const std::vector<std::string>& lines = responder.reports[0].lines;
        // Guards the iterator arithmetic below, which would start before the first line if the
        // report were too short.
        ASSERT_GE(lines.size(), c.lastLines.size()) << c.type;
        EXPECT_EQ(std::vector<std::string>(lines.end() - c.lastLines.size(), lines.end()), c.lastLines) << c.type;
        // Without a source there is nothing else to complain about, so the failure line has to
        // stand alone.
        if (c.result != kObjectWriteOk && !c.withSource) {
            EXPECT_EQ(lines.size(), 1u) << c.type;
        }
    }
    EXPECT_EQ(StatusText(), std::string("Creating Effect Object...done"));
    EXPECT_TRUE(std::filesystem::exists(base + ".lwo"));
    EXPECT_TRUE(responder.boxes.empty());
}

TEST_F(ParticleGroupTest, AnEffectObjectWithoutABaseNameIsAnErrorBox) {
    RecordingResponder responder;
    ParticleGroupInstance& group = NewGroup();
    // With no base name there is no file to create, so the command ends in an error box and no
    // report is opened.
    group.name = "";
    ASSERT_TRUE(document.ItemKey('E', &group));
    ASSERT_EQ(responder.boxes.size(), 1u);
    EXPECT_EQ(responder.boxes[0].title, "Effect File Error");
    EXPECT_EQ(responder.boxes[0].text, "Unable to create effect file. No effect file name was given.");
    EXPECT_TRUE(responder.reports.empty());
}

}  // namespace
