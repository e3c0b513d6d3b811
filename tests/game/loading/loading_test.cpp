// Start-up loading: the order of LoadAll with its texts and progress, the mesh folders, the
// templates of Objects.tvi with ZR.tvi, the wall definitions, the damage table, and what a
// failed start-up leaves.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "app/ZRGameResources.h"
#include "app/ZRSettingsFile.h"
#include "app/ZRSoundTables.h"
#include "framework/TavrelError.h"
#include "framework/TavrelGlobals.h"
#include "framework/TavrelLog.h"
#include "mesh/TavrelMesh.h"
#include "mesh/TavrelMeshFile.h"
#include "platform/fake/fake_sound.h"
#include "platform/files.h"
#include "platform/fake/fake_window.h"
#include "room/ZRDamageTable.h"
#include "room/ZRObjectTemplate.h"
#include "room/ZRWallDef.h"
#include "sound/TavrelSoundController.h"
#include "support/StartUpFiles.h"
#include "support/TempFolder.h"

namespace {

using Shown = std::vector<std::pair<std::string, float>>;

// The loading screen's draws against the expected texts and progress values.
void ExpectShown(const std::vector<ZRGameResources::LoadStep>& trace, const Shown& expected) {
  // A fatal check in a helper leaves only the helper, so the calling test goes on. It is fatal
  // here because the loop indexes both lists by the trace's length and would read past a shorter
  // expected list.
  ASSERT_EQ(trace.size(), expected.size());
  for (size_t i = 0; i < trace.size(); ++i) {
    EXPECT_EQ(trace[i].Text, expected[i].first) << i;
    EXPECT_FLOAT_EQ(trace[i].Progress, expected[i].second) << i;
  }
}

// Gives each test its own folder, fake sound and window systems, a sound controller and an empty
// set of resources. Tests write small settings files, call one loader or LoadAll, then compare the
// fields of `r` with what the engine globals hand out.
class LoadingTest : public ::testing::Test {
 protected:
  LoadingTest() {
    SaveWorkingDirectory();
    // The log is opened by a relative name and read back through `dir`, so the temporary folder
    // has to be in place first. It is, because members are constructed before this body runs.
    GetGlobalLog()->Open("GlobalLog.txt");
    sound.Init(nullptr, 1000);
    SetSoundController(&sound);
  }
  // The body runs while all members still exist. Loaded data goes first, with the sound controller
  // still published and the log open. The globals are cleared next, so none of them is left
  // pointing at `sound`, at `r` or at the local table of the damage test.
  ~LoadingTest() override {
    r.FreeLoadedData();
    SetDamageTable(nullptr);
    ResetEngineGlobals();
    GetGlobalLog()->Close();
  }
  std::string GlobalLog() {
    // Log lines may still sit in the stream's buffer. Without the flush the file read back could
    // lack the very line a test searches for.
    std::fflush(GetGlobalLog()->Stream);
    return dir.Read("GlobalLog.txt");
  }
  // The file name the sound slot was loaded from ("" for none).
  std::string SoundName(const ZRSoundEntry* e) {
    // A null entry and an empty slot both come out as an empty string, so a wrong result fails a
    // comparison instead of crashing the test.
    TavrelSound* s = e ? sound.GetSound(e->Sound) : nullptr;
    return s ? s->Name : "";
  }
  // A mesh file of one triangle; `z` tells meshes apart by their radius.
  void WriteMesh(const std::string& path, float z = 1.0f) {
    TavrelMayaNode root;
    std::snprintf(root.Name, sizeof root.Name, "Root");
    root.Shape = std::make_unique<TavrelMayaShape>();
    TavrelMayaPart& part = root.Shape->Parts.emplace_back();
    for (int v = 0; v < 3; ++v) {
      TavrelMayaVertex vertex;
      // Only z is set. The mesh folder test reads it back as the radius: 3 for the mesh written
      // with z = 3.
      vertex.Position[2] = z;
      part.Vertices.push_back(vertex);
    }
    part.TriangleCount = 1;
    // The path has to contain a backslash, since the part before the last one becomes the folder.
    // "Models\\Walls\\Stars.tvm" creates "Models\\Walls" before the file is written.
    size_t slash = path.rfind('\\');
    platform::CreateFolder(path.substr(0, slash));
    WriteMeshFile(path.c_str(), kMeshVersion1002, root);
  }

  // The declaration order matters. The folder and the fakes exist before the controller and the
  // resources that use them, and destruction runs in reverse, so `r` goes first and the folder
  // last.
  zrtest::TempFolder dir;
  platform::ScopedFakeSound fake;
  platform::ScopedFakeWindowSystem windows;
  TavrelSoundController sound;
  ZRGameResources r;
};

TEST_F(LoadingTest, TemplatesFollowTheMassShockAndHaloRules) {
  dir.Write("ZR.tvi", "[GAME_INFO]\nMassMultiplier=2\n");
  // A count of 16 covers templates 0 to 15, but only 11 to 15 have a section. Template 0 therefore
  // shows the defaults, and slots from 16 on show what lies past the file's own templates.
  dir.Write("Objects.tvi",
            "[OBJECT_INFO]\nObjectDefCount=16\n"
            "[OBJECTDEF11]\nRadius=2\nMass=3\nShockForce=50\nHaloType=PillarCluster\n"
            "[OBJECTDEF12]\nRadius=2\nMass=3\nHaloType=avatar\n"
            "[OBJECTDEF13]\nRadius=0.5\nName=" + std::string(60, 'n') + "\nMesh=Guy.tvm\nEditorCategory=Enemies\n"
            "Sound1=Boing.ogg\nSound3=NULL\nSound4=..\\..\\secret\n"
            "[OBJECTDEF14]\nRadius=0\nMaxHP=7\nFixed=1\nStatic=1\nSndRange=3.5\nOrientZ=90\nHaloScale=2\n"
            "[OBJECTDEF15]\nRadius=-1\n");
  r.LoadObjectTemplates();
  ASSERT_EQ(r.ObjectTemplateCount, ZRGameResources::kFixedTemplateSlots);
  const ZRObjectTemplate* t = r.ObjectTemplates;
  // Shock force comes from the radius alone: 0.976 / 2 = 0.488 for templates 11 and 12, so the
  // ShockForce=50 of template 11 has no effect. Outside the special numbers, mass is radius cubed
  // x multiplier x 0.6, which makes the Mass=3 of template 12 count for nothing and gives 0.125 x
  // 2 x 0.6 = 0.15 for template 13.
  struct Case {
    int index;
    float mass, shock;
    int32_t halo;
  } cases[] = {
      {11, 6.0f, 0.488f, 7},          // one of the nine: the file's mass times the multiplier
      {12, 9.6f, 0.488f, -1},         // 2 cubed x 2 x 0.6; lower-case "avatar" is no halo type
      {13, 0.15f, 1.952f, -1},        // 0.976 / 0.5
      {14, 0.0f, 0.0f, -1},           // no size: no shock force rather than an endless one
      {15, 2.0f, 0.0f, -1},           // one of the nine too (its file mass is the default 1)
      {0, 1.2f, 0.976f, -1},          // a section that is not there: every key's default
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.index);
    EXPECT_EQ(t[c.index].Index, c.index);
    EXPECT_FLOAT_EQ(t[c.index].Mass, c.mass);
    EXPECT_FLOAT_EQ(t[c.index].ShockForce, c.shock);
    // Dividing by the zero radius of template 14 would give infinity, which must not reach the
    // template.
    EXPECT_TRUE(std::isfinite(t[c.index].ShockForce));
    EXPECT_EQ(t[c.index].HaloType, c.halo);
  }
  // The file's name has 60 characters and is cut to 49. The cut name must still end in a
  // terminator, or building the string here would run on into the next field.
  EXPECT_EQ(std::string(t[13].Name), std::string(49, 'n'));
  EXPECT_STREQ(t[13].Mesh, "Guy.tvm");
  EXPECT_STREQ(t[13].EditorCategory, "Enemies");
  EXPECT_STREQ(t[0].Name, "Default");
  EXPECT_STREQ(t[0].EditorCategory, "None");
  EXPECT_EQ(t[0].HaloScale, 0.0f);
  EXPECT_EQ(t[14].MaxHP, 7);
  EXPECT_EQ(t[14].Fixed, 1);
  EXPECT_EQ(t[14].Static, 1);
  EXPECT_EQ(t[14].SndRange, 3.5f);
  EXPECT_EQ(t[14].OrientZ, 90.0f);
  EXPECT_EQ(t[14].HaloScale, 2.0f);

  // Sounds: a named file, "NULL" inactive, the default "0" tries the file named 0, and a name
  // that climbs out of the Sounds folder is not loaded.
  ZRSoundEntry** s = r.TemplateSounds;
  // The first index is the number in the key less one and the second is the template, so Sound1 is
  // s[0][13] and Sound4 is s[3][13]. This test writes no sound files: the slot's name records what
  // was asked for, not that a file was decoded.
  EXPECT_EQ(SoundName(&s[0][13]), "Sounds\\Boing.ogg");
  EXPECT_EQ(s[0][13].Active, 1);
  EXPECT_EQ(s[2][13].Active, 0);
  EXPECT_EQ(s[2][13].Sound, -1);
  EXPECT_EQ(SoundName(&s[1][13]), "Sounds\\0");
  EXPECT_EQ(s[1][13].Active, 1);
  EXPECT_EQ(s[3][13].Active, 0);
  EXPECT_EQ(s[3][13].Sound, -1);
  EXPECT_NE(GlobalLog().find("leaves the Sounds folder"), std::string::npos);

  // Past the file's templates, up to the numbers the game names itself: defined defaults.
  const ZRObjectTemplate& last = t[ZRGameResources::kFixedTemplateSlots - 1];
  // These slots do not go through the mass formula. Template 0, which the file's count covers,
  // gets 1.2 from the same radius of 1, while slot 148 keeps a plain mass of 1 and its sounds stay
  // inactive instead of trying the file named 0.
  EXPECT_EQ(last.Index, 148);
  EXPECT_EQ(last.Radius, 1.0f);
  EXPECT_EQ(last.Mass, 1.0f);
  EXPECT_EQ(s[4][148].Sound, -1);
  EXPECT_EQ(s[4][148].Active, 0);
}

TEST_F(LoadingTest, GameSettingsOfZrTvi) {
  dir.Write("ZR.tvi",
            "[MENU_INFO]\nMenuSystem=12345\n"
            "[GRAPHICS_INFO]\nGlowExposure=1.5\n2StepDiv=8\nGateLightR=0.25\nGateLightI=90\nLinWallB=0.5\n"
            "DoomBallLightG=0.75\nDoomBallLightI=40\n");
  // With a count of 1, template 0 belongs to the file and its mass goes through the multiplier. A
  // slot past the count would keep a mass of 1 and hide the effect of the missing key.
  dir.Write("Objects.tvi", "[OBJECT_INFO]\nObjectDefCount=1\n");
  // This one call reads ZR.tvi as well as Objects.tvi, so the menu, glow and colour settings are
  // filled here and need no loader of their own.
  r.LoadObjectTemplates();
  EXPECT_EQ(r.MenuSystem, 12345);
  EXPECT_EQ(r.HDR.Exposure, 1.5f);
  EXPECT_EQ(r.HDR.BlurStep, 1.0f);
  // The digit in front of the key counts from 0, so 2StepDiv=8 replaces the third value. The other
  // three are defaults.
  const float step_div[4] = {20.0f, 15.0f, 8.0f, 1.0f};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(r.HDR.StepDiv[i], step_div[i]);
  EXPECT_EQ(r.GraphicsColors[6][0], 0.25f);
  EXPECT_EQ(r.GraphicsColors[6][1], 1.0f);  // a missing colour key is "1"
  EXPECT_EQ(r.GraphicsColors[6][3], 1.0f);  // alpha is not read
  EXPECT_EQ(r.GateLightIntensity, 90.0f);
  EXPECT_EQ(r.GraphicsColors[11][0], 1.0f);
  EXPECT_EQ(r.GraphicsColors[11][2], 0.5f);
  EXPECT_EQ(r.GraphicsColors[14][1], 0.75f);
  EXPECT_EQ(r.DoomBallLightIntensity, 40.0f);
  // No MassMultiplier: every mass is 0, and the log says why.
  EXPECT_EQ(r.ObjectTemplates[0].Mass, 0.0f);
  EXPECT_NE(GlobalLog().find("MassMultiplier is missing or 0"), std::string::npos);
}

TEST_F(LoadingTest, TemplateCountsAreBounded) {
  // Counts below the fixed slots are raised to them, and text without a number counts as 0. 150
  // lies between the limits and is kept. A number too large for 32 bits ends at the upper limit.
  struct Case {
    const char* count;
    int32_t expected;
  } cases[] = {{"-5", ZRGameResources::kFixedTemplateSlots},
               {"Default", ZRGameResources::kFixedTemplateSlots},
               {"150", 150},
               {"99999999999", ZRGameResources::kMaxObjectTemplates}};
  for (const Case& c : cases) {
    dir.Write("Objects.tvi", std::string("[OBJECT_INFO]\nObjectDefCount=") + c.count + "\n");
    r.LoadObjectTemplates();
    EXPECT_EQ(r.ObjectTemplateCount, c.expected) << c.count;
    // Reading the last element shows that the array really has that many filled entries, not just
    // that the count says so.
    EXPECT_EQ(r.ObjectTemplates[c.expected - 1].Index, c.expected - 1);
    r.FreeLoadedData();
  }
}

TEST_F(LoadingTest, WallDefinitionsWithTheirShapesAndTheirPublishedTables) {
  // A count of 0 still yields the fixed template slots, which the checks of the published tables
  // further down rely on.
  dir.Write("Objects.tvi", "[OBJECT_INFO]\nObjectDefCount=0\n");
  // Shape keys carry the number of the line or sphere. WALLDEF0 announces three lines of which two
  // have unusable sets, WALLDEF1 has counts out of range on both sides, and the third definition
  // has no section, so it takes the defaults.
  dir.Write("Walls.tvi",
            "[WALL_INFO]\nWallDefCount=3\n"
            "[WALLDEF0]\nName=(1) (2) Gate\nMesh=gate.tvm\nScaleXYZ=2\nAngle=1\nOffset=4\n"
            "CollisionLines=3\nCollisionSpheres=2\n"
            "CollisionLine_0_X0=1\nCollisionLine_0_Y0=2\nCollisionLine_0_X1=3\nCollisionLine_0_Y1=4\n"
            "CollisionLine_0_Action=5\nCollisionLine_0_Set=14\nCollisionLine_0_Solid=1\n"
            "CollisionLine_1_Set=15\nCollisionLine_2_Set=-1\n"
            "CollisionSphere_0_CenterX=7\nCollisionSphere_0_Radius=0.5\nCollisionSphere_0_Set=2\n"
            "CollisionSphere_1_CenterY=1\n"
            "Sound2=NULL\nSndRange=9\n"
            "[WALLDEF1]\nCollisionLines=-3\nCollisionSpheres=100000\n");
  r.LoadObjectTemplates();
  r.LoadWallDefs();
  ASSERT_EQ(r.WallDefCount, 3);
  const ZRWallDef& d = r.WallDefs[0];
  EXPECT_EQ(d.Index, 0);
  EXPECT_STREQ(d.Name, "(1) (2) Gate");
  EXPECT_EQ(d.ScaleXYZ, 2.0f);
  EXPECT_EQ(d.Size, 1.0f);
  EXPECT_EQ(d.Angle, 1);
  EXPECT_EQ(d.Offset, 4.0f);
  EXPECT_EQ(d.SndRange, 9.0f);
  // The lines with sets 15 and -1 could never be in force: left out, and said.
  ASSERT_EQ(d.Lines.size(), 1u);
  const ZRWallCollisionLine& l = d.Lines[0];
  EXPECT_EQ(l.X0, 1.0f);
  EXPECT_EQ(l.Y1, 4.0f);
  EXPECT_EQ(l.Z0, 0.0f);
  EXPECT_EQ(l.Action, 5);
  EXPECT_EQ(l.Set, 14);
  EXPECT_EQ(l.Solid, 1);
  // The message names the line by its number in the file, not by its place in Lines, where the
  // rejected line never appears.
  EXPECT_NE(GlobalLog().find("collision line 1 has set 15"), std::string::npos) << GlobalLog();
  ASSERT_EQ(d.Spheres.size(), 2u);
  EXPECT_EQ(d.Spheres[0].CenterX, 7.0f);
  EXPECT_EQ(d.Spheres[0].Radius, 0.5f);
  EXPECT_EQ(d.Spheres[0].Set, 2);
  EXPECT_EQ(d.Spheres[1].CenterY, 1.0f);
  // A negative count gives no shapes, and 100000 is cut to the limit, so a settings file cannot
  // ask for an unbounded array.
  EXPECT_TRUE(r.WallDefs[1].Lines.empty());
  EXPECT_EQ(r.WallDefs[1].Spheres.size(), static_cast<size_t>(ZRGameResources::kMaxCollisionShapes));
  EXPECT_STREQ(r.WallDefs[2].Name, "Default");

  // Published: the two tables and the two sound tables, with their counts.
  EXPECT_EQ(GetWallDefCount(), 3);
  EXPECT_EQ(GetWallDef(2), &r.WallDefs[2]);
  EXPECT_EQ(GetObjectTemplateCount(), ZRGameResources::kFixedTemplateSlots);
  EXPECT_EQ(FindObjectTemplate(148), &r.ObjectTemplates[148]);
  EXPECT_EQ(GetWallDefSounds().Get(1, 0)->Active, 0);
  EXPECT_EQ(SoundName(GetWallDefSounds().Get(0, 0)), "Sounds\\0");
  // Get takes the sound first and the definition second. Definition 3 is one past the last of
  // three, and sound 5 is out of range as well; both give null.
  EXPECT_EQ(GetWallDefSounds().Get(0, 3), nullptr);
  EXPECT_EQ(GetWallDefSounds().Get(5, 0), nullptr);
  EXPECT_EQ(GetTemplateSounds().Get(0, 148), &r.TemplateSounds[0][148]);
  // Freeing also withdraws the published tables. Otherwise the getters would go on handing out
  // pointers into freed arrays.
  r.FreeLoadedData();
  EXPECT_EQ(GetWallDefCount(), 0);
  EXPECT_EQ(GetTemplateSounds().Get(0, 0), nullptr);
}

TEST_F(LoadingTest, TheDamageOptionDecidesTheDamageSwitch) {
  // File and option disagree in both rounds: DamageOn=1 with the option at 0 must give 0, then
  // DamageOn=0 with the option at 1 must give 1. Agreeing values could not show which of the two
  // decides.
  dir.Write("Damage.tvi", "[DAMAGE_INFO]\nDamageOn=1\nFlame=2.5\nLightning_Solid=3\nLaser=4\nSlashblade=5\n");
  ZRDamageTable table;
  r.Damage = 0;
  r.LoadDamageTable(&table);
  EXPECT_EQ(GetDamageOn(), 0);
  // The caller's own table is published, not a copy, so it has to outlive its use as the global.
  // Here it is a local, which is why the fixture clears the global.
  EXPECT_EQ(&GetDamageTable(), &table);
  EXPECT_EQ(table.Flame, 2.5f);
  EXPECT_EQ(table.Lightning_Solid, 3.0f);
  EXPECT_EQ(table.Laser, 4.0f);
  EXPECT_EQ(table.Slashblade, 5.0f);
  EXPECT_EQ(table.Gunner, 0.0f);
  dir.Write("Damage.tvi", "[DAMAGE_INFO]\nDamageOn=0\n");
  r.Damage = 1;
  r.LoadDamageTable(&table);
  EXPECT_EQ(GetDamageOn(), 1);
}


TEST_F(LoadingTest, MeshFoldersLoadInTheirOrderUnderLowerCaseNames) {
  WriteMesh("Models\\Guy.TVM", 1.0f);
  WriteMesh("Models\\BigSTARS.tvm");          // skipped in Models only
  WriteMesh("Models\\.hidden.tvm");
  WriteMesh("Models\\alpha.tvm.bak", 2.0f);   // contains ".tvm": loaded
  dir.Write("Models/readme.txt", "not a mesh");
  platform::CreateFolder("Models\\folder.tvm");  // a folder named like a mesh
  // This name contains "stars" like the one skipped in Models, yet it loads, because the skip does
  // not apply to the Walls folder.
  WriteMesh("Models\\Walls\\Stars.tvm", 3.0f);
  WriteMesh("Models\\Menu\\Pedal_Left.tvm");
  WriteMesh("Models\\Menu\\arrow.tvm");
  std::vector<ZRGameResources::LoadStep> trace;
  r.LoadTrace = &trace;
  r.LoadMeshes();

  std::vector<std::string> names;
  for (TavrelMesh* m = r.Meshes; m; m = m->Next) names.push_back(m->Name);
  // Last loaded first: the menu meshes, then the walls, then the objects.
  EXPECT_EQ(names, (std::vector<std::string>{"pedal_left.tvm", "arrow.tvm", "stars.tvm", "guy.tvm", "alpha.tvm.bak"}));
  EXPECT_EQ(GetMeshList(), r.Meshes);
  // The name is asked for in another case than the stored "guy.tvm", so the lookup must not depend
  // on case.
  TavrelMesh* guy = FindMesh("GUY.tvm");
  ASSERT_NE(guy, nullptr);
  EXPECT_STREQ(guy->Directory, "Models");
  EXPECT_FLOAT_EQ(guy->GetRadius(), 1.0f);  // opened under its name on disk
  EXPECT_FLOAT_EQ(FindMesh("stars.tvm")->GetRadius(), 3.0f);
  EXPECT_EQ(FindMesh("pedal_left.tvm")->Model.GlowOverride, 1);
  EXPECT_EQ(FindMesh("pedal_left.tvm")->Model.GlowValue, 0);
  EXPECT_EQ(FindMesh("arrow.tvm")->Model.GlowOverride, 0);
  EXPECT_EQ(r.Starfield.VertexCount, 4000 * 8);  // 4000 clusters of eight stars

  // Each loaded mesh shows one step, and skipped files neither show nor count. Two object meshes
  // share the first 0.1 (0 and 0.05), the wall mesh stands at 0.1, and two menu meshes share 0.05
  // from 0.15 on, under the text of the walls.
  ExpectShown(trace, {{"Loading Object Models", 0.0f},
                      {"Loading Object Models", 0.05f},
                      {"Loading Wall Models", 0.1f},
                      {"Loading Wall Models", 0.15f},
                      {"Loading Wall Models", 0.175f}});
}

TEST_F(LoadingTest, LoadAllShowsItsStepsInOrder) {
  zrtest::WriteStartUpFiles(dir);
  dir.Write("Objects.tvi", "[OBJECT_INFO]\nObjectDefCount=2\n");
  dir.Write("Walls.tvi", "[WALL_INFO]\nWallDefCount=2\n");
  WriteMesh("Models\\a.tvm");
  std::vector<ZRGameResources::LoadStep> trace;
  r.LoadTrace = &trace;
  r.LoadAll();
  // Definitions show one step at the start of their range and one for each definition in the file:
  // 0.2, then 0.2 + 0/2 x 0.1 and 0.2 + 1/2 x 0.1. Templates added to fill the fixed slots show
  // none.
  ExpectShown(trace, {
                         {"Loading Object Models", 0.0f},
                         {"Loading Object Definitions", 0.2f},
                         {"Loading Object Definitions", 0.2f},
                         {"Loading Object Definitions", 0.25f},
                         {"Loading Wall Definitions", 0.3f},
                         {"Loading Wall Definitions", 0.3f},
                         {"Loading Wall Definitions", 0.35f},
                         {"Loading Music", 0.4f},
                         {"Loading Sounds", 0.5f},
                         {"Loading Sounds", 0.51f},
                         {"Loading Sounds", 0.52f},
                         {"Loading Sounds", 0.53f},
                         {"Loading Sounds", 0.54f},
                         {"Loading Sounds", 0.55f},
                         {"Loading Sounds", 0.56f},
                         {"Loading Sounds", 0.57f},
                         {"Loading Sounds", 0.58f},
                         {"Loading Sounds", 0.59f},
                         {"Loading Menus", 0.6f},
                         {"Loading Effects", 0.6f},
                     });
  EXPECT_EQ(GetLoadDisplay(), &r.LoadDisplay);
  EXPECT_GT(r.PhysicalMemory, 0u);
  EXPECT_GE(r.SystemMajorVersion, 6);
}

TEST_F(LoadingTest, AFailedStartUpFreesWhatItLoaded) {
  // No "StartDisplay.tvd": start-up ends at the menus, after the meshes and definitions.
  dir.Write("Objects.tvi", "[OBJECT_INFO]\nObjectDefCount=2\n");
  WriteMesh("Models\\a.tvm");
  // A plain try block lets the test read the message as well as see the throw. FAIL covers the
  // case where nothing is thrown.
  try {
    r.LoadAll();
    FAIL() << "no error";
  } catch (const TavrelError& e) {
    EXPECT_STREQ(e.GetMessage(), "Failed to open display text file");
  }
  // Both the owner's pointer and the global are checked, since a table that was freed but still
  // published would leave a dangling pointer.
  EXPECT_EQ(r.Meshes, nullptr);
  EXPECT_EQ(GetMeshList(), nullptr);
  EXPECT_EQ(r.ObjectTemplates, nullptr);
  EXPECT_EQ(GetObjectTemplates(), nullptr);
  EXPECT_EQ(r.TemplateSounds, nullptr);
  EXPECT_EQ(GetLoadDisplay(), nullptr);
}

TEST(ZRSettingsFile, NumbersAreReadAsTheCLibraryReadsThem) {
  // Whole numbers stop at the first character that does not fit, so "1e999" is 1 and "0x10" is 0,
  // and too large a value stays at the 32-bit maximum. As floats, nan, inf and an overflowing
  // exponent become 0, so no endless value gets into the settings.
  struct Case {
    const char* text;
    int32_t i;
    float f;
  } cases[] = {
      {"12", 12, 12.0f},     {"  -3.75", -3, -3.75f}, {"Default", 0, 0.0f}, {".5", 0, 0.5f},
      {"7abc", 7, 7.0f},     {"nan", 0, 0.0f},        {"inf", 0, 0.0f},     {"1e999", 1, 0.0f},
      {"0x10", 0, 0.0f},     {"99999999999", 2147483647, 99999999999.0f},   {"", 0, 0.0f},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SettingsTextToInt(c.text), c.i) << c.text;
    EXPECT_EQ(SettingsTextToFloat(c.text), c.f) << c.text;
  }
  EXPECT_TRUE(StaysInFolder("Boing.ogg"));
  // Two dots inside a file name are not a step upwards. Only a ".." standing as a whole path part
  // is, with either kind of slash.
  EXPECT_TRUE(StaysInFolder("Guys\\Scream..ogg"));
  EXPECT_FALSE(StaysInFolder("..\\Options.tvi"));
  EXPECT_FALSE(StaysInFolder("a/../../b"));
  EXPECT_FALSE(StaysInFolder("\\etc\\passwd"));
  EXPECT_FALSE(StaysInFolder("C:\\x.ogg"));
}

}  // namespace
