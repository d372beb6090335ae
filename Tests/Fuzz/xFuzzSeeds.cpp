// Writes the fuzz targets' seed corpus (Tests/Fuzz/Corpus/<target>/) with the
// engine's own savers and tools: a few small, valid inputs per target, so
// that a short run starts past the formats' first checks. Run it from the
// fuzz tree after a change of a format: xFuzzSeeds <source>/Tests/Fuzz/Corpus
// (with --every-class, into a folder of the build tree, it writes a default
// object of every creatable class, for longer runs).
#include "Common/Basis/Serialization/xSerializable.h"
#include "Common/Kernel/Streams/xMemoryBinaryStream.h"
#include "Common/Kernel/Streams/xMemoryTextStream.h"
#include "Common/Math/Meshes/xSkinningVertexLayer.h"
#include "Common/Math/Meshes/xVec2VertexLayer.h"
#include "Common/Math/Meshes/xVec3VertexLayer.h"
#include "Common/Render/Shading/xMaterial.h"
#include "Common/Render/Resources/xTexture.h"
#include "Tests/Fuzz/xFuzzClasses.h"
#include "Tests/Fuzz/xKmSanityVecFuzzHolder.h"
#include "Tests/Fuzz/xMeshStreamFuzzHolder.h"
#include "Common/Game/Saves/xGameSave.h"
#include "Common/Basis/Reflection/xMetaClass.h"
#include "Common/Basis/Reflection/xMetaClassLister.h"
#include "Game/Apparition/xKmGirlGo.h"
#include "Game/Apparition/xKmHandsGo.h"
#include "Game/Apparition/xKmOccluderGo.h"
#include "Game/Doors/xKmDoorGo.h"
#include "Game/Zones/xKmActionZoneGo.h"
#include "Game/Zones/xKmPickupGo.h"
#include "Game/Zones/xKmSaveGo.h"
#include "Game/Saves/xKmGameOptions.h"
#include "Game/Saves/xKmGameSave.h"
#include "Game/Saves/xKmProfile.h"
#include "Tests/Fuzz/xSaveFuzzState.h"
#include "Tests/Fuzz/xXbFuzzGraph.h"
#include "Tests/Fuzz/xXtFuzzGraph.h"
#include "Tests/Support/xMeshTestSerializer.h"
#include "Tests/Support/xStartReflection.h"
#include "Tests/Support/xTestZip.h"
#include "Common/Basis/Serialization/xBinarySaver.h"
#include "Common/Render/Text/xBmFont.h"
#include "Tests/Support/xTestGeometry.h"
#include "Tests/Fuzz/xAnimationFuzzInputs.h"
#include "Common/Physics/World/xCollisionMesh.h"
#include "Common/Game/Graphics/xMergeMeshCookConfigGo.h"
#include "Common/Math/Volumes/xOBox3.h"
#include "Common/Physics/xDynamicSphere.h"
#include "Common/Physics/xGrindBar.h"
#include "Common/Physics/xPhysicEmitter.h"
#include "Common/Physics/xStaticOBox.h"
#include "Common/Physics/xStaticOCylinder.h"
#include "Common/Game/Saves/xLocalGameInfoManager.h"
#include "Tests/Fuzz/xLogicObjectsFuzz.h"
#include "Tests/Fuzz/xNavigationObjectsFuzz.h"
#include "Common/Physics/Game/xPhysicCharacterGoCpt.h"
#include "Common/Physics/Game/xPhysicDynamicBoxGo.h"
#include "Common/Physics/Game/xPhysicStaticBoxGo.h"
#include "Common/Physics/Game/xPhysicStaticExtentGo.h"
#include "Tests/Fuzz/xHeroFuzzClasses.h"
#include "Tests/Fuzz/xKmHeroOldForms.h"
#include "Tests/Support/xEveryCineBloc.h"
#include "Tests/Support/x2dLayoutFixture.h"
#include "Tests/Support/xDockLayoutSeed.h"
#include "Common/Game/Levels/xGameLevel.h"
#include "Tests/Fuzz/xLevelLogicFuzzClasses.h"
#include "Common/Render/Graphs/x2dGraphPlugTypes.h"
#include "Common/Render/Graphs/xNoteGraphNode.h"
#include "Common/UI/Values/x2dGraphPanel.h"
#include "Common/Render/Graphs/xFile2dGraphNode.h"
#include "Common/Render/Graphs/xPixelShaderFxGraph.h"
#include "Tests/Fuzz/xNavMeshFuzzFixture.h"
#include "Common/Animation/Animatics/xAnimaticsGroup.h"
#include "Common/Animation/Game/xBoneAttachGo.h"
#include "Common/Navigation/Steering/xRVO.h"
#include "Game/Ghosts/xKmGhostGo.h"
#include "Game/Ghosts/xKmGhostSettingsGo.h"
#include "Game/Ghosts/xKmGhostWaypoint.h"
#include "Game/Ghosts/xKmGhostWaypointGo.h"
#include "Game/Hero/xGoStateKmHero.h"
#include "Game/Hero/xKmHeroAnimLogic.h"
#include "Game/Hero/xKmHeroAnimProba.h"
#include "Game/Hero/xKmHeroGo.h"
#include "Tests/Fuzz/xKmLightFuzzClasses.h"
#include "Tests/Fuzz/xKmTouchFuzzClasses.h"
#include "Tests/Fuzz/xKmPanelsFuzzSeeds.h"
#include "Tests/Fuzz/xKmPropsFuzzSeeds.h"
#include "Tests/Fuzz/xKmControlsFuzzSeeds.h"
#include "Tests/Fuzz/xKmCameraJournalFuzzClasses.h"
#include "Common/Navigation/Steering/xSteeringAngle.h"
#include "Tests/Support/xSamplesOldForms.h"

#include <sndfile.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <string>
#include <tuple>
#include <unistd.h>
#include <vector>

namespace
{
// A seed larger than this would slow every mutation of it.
constexpr std::size_t c_uMaxSeed = 4096;

// Set once in main from the last argument, before the first seed is written. WriteUpTo makes a
// folder for each target below it, and WriteGraphPanelSeeds also puts its temporary graph file
// directly in it.
std::string g_sCorpus;
// Goes from false to true and is not reset, so one bad seed does not stop the others but the run
// still ends with exit code 1.
bool g_bFailed = false;

// Reports and records the failure but does not stop anything by itself: a caller that must not go
// on has to return. It returns void so that void functions and lambdas can do both at once with
// "return Fail(...)". It is also handed to the panel and props seed writers as a callback.
void Fail(std::string const& what)
{
    std::fprintf(stderr, "xFuzzSeeds: %s\n", what.c_str());
    g_bFailed = true;
}

// Takes the limit as a parameter because the hero's old forms are allowed more than c_uMaxSeed;
// the other writers come here through Write. The file ends up at corpus/target/name, and an
// existing seed of that name is replaced.
void WriteUpTo(std::size_t maxSize, char const* target, std::string const& name, std::string const& bytes)
{
    // A seed of exactly maxSize bytes is still accepted: with the usual limit 4096 passes and 4097
    // fails. The test comes before the folder and the file are touched, so a refused seed leaves
    // an older file of the same name as it was.
    if (bytes.size() > maxSize)
        return Fail(std::string(target) + "/" + name + " is larger than a seed should be");
    std::filesystem::path const oFolder = std::filesystem::path(g_sCorpus) / target;
    // A folder that is already there is not an error. This overload throws on a real failure, such
    // as a path that cannot be made, so that case ends the run instead of passing through Fail.
    std::filesystem::create_directories(oFolder);
    // Binary mode keeps the bytes as they are, which matters for seeds that mix line endings, and
    // truncation keeps the tail of a longer old seed from surviving behind a shorter new one.
    std::ofstream oFile(oFolder / name, std::ios::binary | std::ios::trunc);
    oFile.write(bytes.data(), std::streamsize(bytes.size()));
    // A stream that could not be opened stays in its failed state through the write, so this one
    // test covers the opening as well.
    if (!oFile)
        Fail("cannot write " + (oFolder / name).string());
}

// The usual way to store a seed. Its address is also passed to the panel, props and controls seed
// writers, so a change of its parameters has to suit them too.
void Write(char const* target, std::string const& name, std::string const& bytes)
{
    WriteUpTo(c_uMaxSeed, target, name, bytes);
}

// The other targets' classes, made here for their seeds: xClassesFuzz has none of them.
bool IsFuzzTargetClass(xIMetaClass const& meta)
{
    // Base classes stand here where one entry can cover a family, since the test below is by kind
    // and not by identity. The result matters only for the --every-class listing in
    // WriteClassSeeds; the curated list is not filtered.
    xIMetaClass const* const apOwn[] = {xCTRegisterClass<xCXbzBase>::MetaClass(), xCTRegisterClass<xCFzBase>::MetaClass(),
                                        xCTRegisterClass<xCFzLeaf>::MetaClass(),
                                        xCTRegisterClass<xCMeshFuzzHolder>::MetaClass()};
    for (xIMetaClass const* pOwn : apOwn)
        if (meta.IsKindOf(*pOwn))
            return true;
    return false;
}

// A default object of the named creatable class, saved in both forms.
void WriteClassSeed(std::string const& sName)
{
    // The name is looked up in the list that xFuzzClasses gives, and the loop runs to the end
    // without a break, so the last match would win if two classes had the same name.
    char const* const szName = sName.c_str();
    xIMetaClass* pMeta = nullptr;
    for (xIMetaClass* pClass : xFuzzClasses::GetClasses())
        if (pClass->GetName().Equals(szName))
            pMeta = pClass;
    // A misspelled, renamed or removed class in one of the lists ends up here: it gets no seed,
    // the other names are still handled, and the run returns 1.
    if (!pMeta)
    {
        Fail(std::string("no creatable class ") + szName);
        return;
    }
    // The object comes from the meta class and goes back to the same meta class through
    // DestroyObject, not through delete. Both forms are saved into memory first, so it can be
    // destroyed before the seeds are written.
    xISerializable* const pObject = static_cast<xISerializable*>(pMeta->CreateObject());
    xCMemoryBinaryStream oBinary;
    xCMemoryTextStream oText;
    if (!xISerializable::SaveContentToBinaryStream(*pObject, oBinary) ||
        !xISerializable::SaveContentToTextStream(*pObject, oText))
        Fail(std::string("cannot save ") + szName);
    pMeta->DestroyObject(pObject);
    // MakeInput puts the class id and a format flag with the saved bytes, 0 for the binary form
    // and c_u8Text for the text form. The target can then tell from the input alone which class to
    // make and which loader to use.
    Write("xClassesFuzz", std::string(szName) + ".xb",
          xFuzzClasses::MakeInput(pMeta->GetId(), 0, oBinary.GetContent().GetData(), oBinary.GetContent().GetCount()));
    Write("xClassesFuzz", std::string(szName) + ".xt",
          xFuzzClasses::MakeInput(pMeta->GetId(), xFuzzClasses::c_u8Text, oText.GetContent().Sz(),
                                  oText.GetContent().GetLength()));
}

// Classes from several parts of the engine (or all); a default object of each, saved.
void WriteClassSeeds(bool everyClass)
{
    // Each name in this list gives two files, one per form. The names are plain strings checked at
    // run time, so renaming a class compiles without a complaint here and shows up as a failed
    // run.
    std::vector<std::string> vNames = {"xCArchive",   "xCLocalText",           "xCUserProfile", "xCHeightMap",
                                       "xCConditionalGameCall", "xCGameLevel", "xCEventTrack"};
    // Level structure and scene helpers.
    for (char const* szName : {"xCLocalTransformGo", "xCMultiGameObject", "xCMultiGameObjectState",
                               "xCSpotLightShadowMaskGo", "xCSpotLightShadowMaskCineBloc", "xCLightLensFlareGo",
                               "xCLensFlareSettingsGo", "xCGoCptLensFlare", "xCQuadOccluderGo", "xCExternalValuesGo"})
        vNames.push_back(szName);
    // Lens flares and the projected decal.
    vNames.insert(vNames.end(), {"xCHaloLensFlareSettings", "xCAdvancedLensFlareSettings", "xCLensFlareSettingsGroup",
                                 "xCGoCptLensFlareRuntime", "xCLensFlareSpawner", "xCDecalGo", "xCDecalGoState"});
    // The gameplay components and the spawnable settings.
    vNames.insert(vNames.end(), {"xCGoCptDetect", "xCGoCptFollowPath", "xCGoCptVirtualStick", "xCGoCptProjectile",
                                 "xCSpawnableSettings"});
    // The game's saved panel state and its obsolete mesh object.
    vNames.insert(vNames.end(), {"xCKmPanelGoState", "xCKmOptStaticMeshGo"});
    // The player's options, which the player's folder holds.
    vNames.push_back("xCKmGameOptions");
    // The story's blocs, keys and button mash.
    vNames.insert(vNames.end(), {"xCKmCineBlocPlayAnim", "xCKmPlayAltAnimCineBloc", "xCKmCineBlocPlayHeroFacial",
                                 "xCKmCineBlocPlayMeshAnim", "xCKmCineBlocDisableInputs", "xCKmCineBlocModifyPostFx",
                                 "xCKmCineBlocShowText", "xCKmCineBlocSkip", "xCEventTrackKeyFModEvent",
                                 "xCEventTrackKeyStopFModEvent", "xCKmFModEventMixCineBloc", "xCKmFootStepCineBloc",
                                 "xCKmHeroFreeMoveCineBloc", "xCKmActionZoneSettingsCineBloc", "xCKmMashCinematic",
                                 "xCKmMashCinematicState", "xCKmMatchIntensityCineBloc", "xCKmTextCineBloc",
                                 "xCKmWaitInputCineBloc"});
    // The level props every level holds.
    vNames.insert(vNames.end(), {"xCKmGameSettingsGo", "xCKmSceneInfoGo", "xCKmMeshGo", "xCKmMeshGoState"});
    // The game's layout label and scrollable, and the level preloader.
    vNames.insert(vNames.end(), {"xCKm2dLabelDesc", "xCKm2dScrollableClass", "xCKmPreloadGo"});
    // The particle effect with its groups, emitters and billboard, and the tank.
    vNames.insert(vNames.end(), {"xC3dParticleEffectSetting", "xCParticleEmittersSettings",
                                 "xC3dParticleEmitterBoxSettings", "xC3dParticleEmitterPointSettings",
                                 "xC3dParticleEmitterSphereSettings", "xC3dParticleEmitterCylinderSettings",
                                 "xI3dBillboardParticleRendererSettings", "xCParticleTank"});
    // The particle effector settings, one seed each.
    vNames.insert(vNames.end(), {"xC3dParticleEffectorFadeWithLifeSettings", "xC3dParticleEffectorFadeNearCamSettings",
                                 "xC3dParticleEffectorApplyParentColorSettings",
                                 "xC3dParticleEffectorApplyParentSpeedSettings",
                                 "xC3dParticleEffectorColorRampSettings", "xC3dParticleEffectorSizeRampSettings",
                                 "xC3dParticleEffectorAlphaRampSettings", "xC3dParticleEffectorSubImageIndexSettings",
                                 "xC3dParticleEffectorSizeConstantSettings",
                                 "xC3dParticleEffectorColorConstantSettings",
                                 "xC3dParticleEffectorMoveToOriginSettings",
                                 "xC3dParticleEffectorForceSpeedNormSettings", "xC3dParticleEffectorDampingSettings",
                                 "xC3dParticleEffectorRandomForceSettings", "xC3dParticleEffectorGravityPointSettings",
                                 "xC3dParticleEffectorForcePositionSettings",
                                 "xC3dParticleEffectorCollisionPlaneSettings",
                                 "xC3dParticleEffectorConstraintZoneSettings", "xC3dParticleEffectorForceFieldSettings",
                                 "xC3dParticleEffectorOrientWithSpeedSettings",
                                 "xC3dParticleEffectorForceOrientSettings", "xC3dParticleEffectorRandomOrientSettings",
                                 "xC3dParticleEffectorSelfRotateSettings"});
    // The legacy particles, the particle components and the fx object.
    vNames.insert(vNames.end(), {"xCGoCptParticle", "xCGoCptParticleEffect", "xCGoCpt3dIcon", "xCBasicParticleGo",
                                 "xCBasicParticleHolderGo", "xCFxGo", "xCFxGoState", "xCGoCptParticleDelay",
                                 "xCGoCptParticleEffectDelay"});
    // Trails and the renderers of trails, lights and sub-effects.
    vNames.insert(vNames.end(), {"xCTrailTank", "xC3dTrailParticleRendererSettings",
                                 "xC3dLightParticleRendererSettings", "xC3dSubParticleRendererSettings",
                                 "xI3dMeshParticleRendererSettings"});
    // The navigation links and request profiles, the steering and velocity-obstacle settings.
    vNames.insert(vNames.end(), {"xCDetourOffMeshLink", "xCDetourRequestProfile", "xCSteeringAngleSettings",
                                 "xCRVOSettings"});
    // Event references, the sound description and the plain sound objects.
    vNames.insert(vNames.end(), {"xCFModEvent", "xCFModDataDrivenEvent", "xCFModCodeDrivenEvent", "xCFModCue",
                                 "xCSoundDesc", "xCGoCptSound", "xCGoCptMusic", "xCBasicSoundGo", "xCBasicMusicGo"});
    // Event groups, presets, calls, event objects, category objects and mixes.
    vNames.insert(vNames.end(), {"xCFModEventGroup", "xCFModEventGroupsList", "xCFModEventReverbPreset",
                                 "xCFModEventCall", "xCFModEventGlobalReverbCall", "xCBasicFModEventGo",
                                 "xCBasicFModEventGoState", "xCFModEventGoCpt", "xCFModEventGroupsPreloadGo",
                                 "xCFModEventPreloadGoState", "xCSampleFModCodeDrivenEventGo", "xCFModEventCategoryGo",
                                 "xCFModEventMixGo", "xCFModEventMixSetup", "xCSoundCall"});
    // Visual effects with their sub-effects, blocs and objects, and the FMOD event blocs.
    vNames.insert(vNames.end(), {"xCVisualEffectSettings", "xCVisualEffectParticleSetting", "xCVisualEffectSoundSetting",
                                 "xCFModEventVisualEffectSetting", "xCScheduledVfxSettings", "xCVfxControlCineBloc",
                                 "xCVfxEventCineBloc", "xCVFxSettingsGo", "xCVFxGo", "xCPlayFModEventCineBloc",
                                 "xCStopFModEventCineBloc"});
    // The game's sound categories, mixes and ambient objects, its light options and blinking controller.
    vNames.insert(vNames.end(), {"xCKmFModEventCategoryGo", "xCKmFModEventMixGo", "xCKmFModEventMixCategory",
                                 "xCKmAmbientFModEvent", "xCKmAmbientFModEventGo", "xCKmAmbientFModEventGoState",
                                 "xCKmLightOptionsGo", "xCKmLightControllerGo"});
    // The layout descriptions, their styles and the input display's element.
    vNames.insert(vNames.end(), {"xC2dElementDesc", "xC2dElementEditionParam", "xCTextStyle",
                                 "xCUISplitPictureStyle", "xCUIGameInputDisplayDesc"});
    // The level calls, the clock and the driving sequence.
    vNames.insert(vNames.end(), {"xCKmTeleportCall", "xCKmDisableHeroCall", "xCKmPlayMeshAnimCall",
                                 "xCKmStartAmbientFModEventCall", "xCKmStopAnyAmbientFModEventCall",
                                 "xCKmSetMasterLevelCall", "xCKmPopGameStateCall", "xCKmForceSanityCall",
                                 "xCKmDisplayTextCall", "xCKmDisplayPictureCall", "xCKmWaitInputGameCall",
                                 "xCKmAchievementCompleteCall", "xCKmAchievementStatCall", "xCKmReviewOpportunityCall",
                                 "xCKmClockGo", "xCKmClockGoState", "xCKmCarGo"});
    // The engine's sample and test objects.
    vNames.insert(vNames.end(), {"xCGeomtryIntersectTestGo", "xCFrustumTestGo", "xCAudioListenerTestGo",
                                 "xCAnimTesterGO", "xCLocalTestGo", "xCLine3dTestGo", "xCColorRampTestGo",
                                 "xCFloatRampTestGo", "xCInputTestGo", "xCGoReaderTestGo", "xCGpnTestGo", "xCRVOTestGo",
                                 "xCRVOTestAgentGo", "xCRVOTestSceneGo", "xCSteeringTestGo", "xCDetourRequestTestGo",
                                 "xCDetourFlagsFindTestGo"});
    if (everyClass)
    {
        // The curated names are dropped, not extended: the list is rebuilt from the registered
        // creatable classes, less those that belong to other targets. The 4096-byte limit still
        // applies, so a class whose default form is larger makes this run report a failure.
        vNames.clear();
        for (xIMetaClass const* pClass : xFuzzClasses::GetClasses())
            if (!IsFuzzTargetClass(*pClass))
                vNames.push_back(pClass->GetName().Sz());
    }
    for (std::string const& sName : vNames)
        WriteClassSeed(sName);
}

// The first byte picks script (even) or options (odd), as xLauncherFuzz reads it.
void WriteLauncherSeeds()
{
    // The length is given explicitly because a string made from the literal alone would stop at
    // its zero byte and be empty. The same form is used wherever a seed starts with a zero choice
    // byte.
    Write("xLauncherFuzz", "script-input",
          std::string("\0", 1) + "0 tap 640 360\n0 key Space\n50 pad 96 # a button\n100 accel 0 9.81 0\n");
    Write("xLauncherFuzz", "script-life",
          std::string("\0", 1) + "500 pause\n1500 resume\n2000 stop\n2500 start\n3000 focus-lost\n3500 focus-gained\n"
                                 "4000 window-lost\n4500 window-new\n5000 low-memory\n5500 config-changed\n"
                                 "6000 save-state\n7000 quit\n");
    Write("xLauncherFuzz", "script-touch",
          std::string("\0", 1) + "0 touch2 100 200 300 400\n10 touchdown 0 36\n20 touchmove 5 40\n30 touchup\n"
                                 "40 keydown Space\n50 keyup Space\n");
    // Options and their values are separate entries, as they would be in argv, so "--size" and
    // "320x200" become two arguments.
    std::string const sOptions[] = {"--assets", "a", "--data", "d", "--frames", "10", "--size", "320x200",
                                    "--locale", "fr_FR", "--script", "s.txt", "--screenshot", "s.png",
                                    "--java-init-fails"};
    // Builds the choice byte 1, then the arguments with a zero byte after each one:
    // "\1--assets\0a\0--data\0d\0" and so on. The zero byte can separate them because no argument
    // contains one.
    std::string sArguments("\1", 1);
    for (std::string const& sOption : sOptions)
        sArguments += sOption + std::string("\0", 1);
    // Removes the separator after the last argument, which would otherwise read as one more, empty
    // argument at the end.
    sArguments.pop_back();
    Write("xLauncherFuzz", "options", sArguments);
    Write("xLauncherFuzz", "options-help", std::string("\1", 1) + "--help");
}

void WriteResourceSeeds()
{
    // The inputs in this function have no choice byte in front: the text is the whole seed.
    Write("xCommandLineFuzz", "zipsource", "-zipsource=m.zip\n-ord=Res/\n-override@Tex@Common\n");
    Write("xCommandLineFuzz", "switches", "-usecache\n-dev=1\n-ord=Res/\n-override@A@B@C\n-usenocache=n\n");
    // Mixes "\r\n" and "\n" endings, a blank line and a line that starts with "@", so that
    // mutations start near the reader's line handling and not only from regular groups of three
    // lines.
    Write("xUsedResourceCacheFuzz", "records",
          "Tex\r\nui\\a.png\r\nTex/ui!a.png.[RSCTYPE].gen\r\nCommon\nc.txt\n@Common/c.txt.gen\n\nLate\nl.txt\n");
    // The first group has its three lines; the second stops after two, so the list ends in the
    // middle of a record.
    Write("xUsedResourceCacheFuzz", "cut", "Tex\na.png\nTex/a.gen\nCut\nb.png\n");
    Write("xArchiveIniFuzz", "updates", "[Updates]\nWatchUpdates=0\nLoadOnDemand=1\n");
    // One path of each shape: nested, climbing out with a backslash, absolute, with a drive
    // letter, and with a trailing slash. The indices run from 0 without a gap.
    Write("xArchiveIniFuzz", "inclusions",
          "[Include]\nInclude0=Main/Sub\nInclude1=..\\Outside\nInclude2=/etc\nInclude3=C:/x\nInclude4=Other/\n");
    // Lists appear with commas and with plain spaces between the numbers, and one value has spaces
    // around it, so the parser's separators and trimming are both reached. The first key stands
    // before any section.
    Write("xIniFuzz", "sections", "; comment\nTop=1\n[Section]\nInt=1, 2, 3\nFloat=0.5 1.5\nColor=255 0 0 255\n"
                                  "Bool=yes\n[Other]\nText = spaced value \nInterval=1 2\n");
}

// Returns the bytes by range, so zero bytes inside the binary form are kept. When saving fails it
// records the failure and returns what the stream holds, so the caller needs no test of its own
// for the run to end with 1.
std::string SaveBinary(xISerializable& main)
{
    xCMemoryBinaryStream oStream;
    if (!xISerializable::SaveContentToBinaryStream(main, oStream))
        Fail(std::string("cannot save a ") + main.GetMetaClass()->GetName().Sz());
    return std::string(oStream.GetContent().begin(), oStream.GetContent().end());
}

// The string is built from a zero-terminated pointer, so it ends at the first zero byte. That
// suits the text form; binary content has to go through SaveBinary.
std::string SaveText(xISerializable& main)
{
    xCMemoryTextStream oStream;
    if (!xISerializable::SaveContentToTextStream(main, oStream))
        Fail(std::string("cannot save a ") + main.GetMetaClass()->GetName().Sz());
    return oStream.GetContent().Sz();
}

// Replaces the one place of a piece of a saved file; false when it is not there once.
bool ReplaceOnce(std::string& bytes, std::string const& from, std::string const& to)
{
    // The second search starts one byte after the first hit, so overlapping repeats count as well:
    // "aa" in "aaa" is found at 0 and at 1 and is refused. When the result is false the bytes are
    // unchanged. An empty replacement cuts the piece out.
    std::size_t const uAt = bytes.find(from);
    if (uAt == std::string::npos || bytes.find(from, uAt + 1) != std::string::npos)
        return false;
    bytes.replace(uAt, from.size(), to);
    return true;
}

// Gives the value as four bytes, lowest first, whatever the byte order of the host: 300 is 0x12C
// and becomes 2C 01 00 00. The patches of saved binary files rely on this matching how the saver
// stores lengths, ids and version numbers.
std::string U32(std::uint32_t value)
{
    std::string s;
    for (int i = 0; i < 4; ++i)
        s += char((value >> (8 * i)) & 0xFF);
    return s;
}

// The first byte picks the main object: a node (0) or a nest (1), the file
// following whole (no header put before it by the target).
void WriteXbSeeds()
{
    {
        // The values are chosen to be recognisable and to need their full width: the 64-bit one
        // does not fit 32 bits, 300000 does not fit 16, the wide text leaves ASCII, and the byte
        // array has values with the high bit set and a zero.
        xCXbzNode oMain;
        oMain.m_i64 = -1234567890123LL;
        oMain.m_fValue = 2.5f;
        oMain.m_bFlag = true;
        oMain.m_sWide = xCTString<wchar_t>(L"wide \u00e9");
        std::strcpy(oMain.m_acChars, "chars");
        std::wcscpy(oMain.m_awcChars, L"wc");
        std::memcpy(oMain.m_aucBytes, "\x01\x80\xFE\x00", 4);
        oMain.m_oLeaf.m_iValue = 7;
        oMain.m_oLeaf.m_sName = xCTString<char>("leaf");
        oMain.m_viValues.AddCopy(1);
        oMain.m_viValues.AddCopy(-2);
        oMain.m_viValues.AddCopy(300000);
        Write("xXbFuzz", "fields.xb", std::string("\0", 1) + SaveBinary(oMain));
    }
    {
        // Pointers to objects of each class, one of them twice, one to the main object.
        xCXbzNode oMain;
        // These objects live on the stack and refer to each other by address, so they have to stay
        // in this scope until SaveBinary has returned.
        xCXbzNode oOther;
        xCXbzLeaf oLeaf;
        xCXbzNest oNest;
        oLeaf.m_iValue = 3;
        oLeaf.m_sName = xCTString<char>("pointed");
        // Together with oMain.m_pFirst this closes a cycle between the two nodes. The leaf is
        // reached twice as well, through the nest and through m_vpOthers, so the file has to refer
        // to objects already listed instead of nesting them.
        oOther.m_pFirst = &oMain;
        oOther.m_viValues.AddCopy(5);
        oMain.m_pFirst = &oOther;
        oMain.m_pSecond = &oNest;
        oNest.m_pLink = &oLeaf;
        oMain.m_vpOthers.AddCopy(&oLeaf);
        oMain.m_vpOthers.AddCopy(&oOther);
        // A null entry inside the vector, so that the file also holds an empty reference between
        // real ones.
        oMain.m_vpOthers.AddCopy(nullptr);
        Write("xXbFuzz", "pointers.xb", std::string("\0", 1) + SaveBinary(oMain));
    }
    {
        // Nests three deep, the deepest linking back to the main one.
        xCXbzNest oMain;
        // The flag is set together with the pointer on both levels that have a child; the deepest
        // nest has neither and is given a link instead.
        oMain.m_bHasChild = true;
        oMain.m_pChild = new xCXbzNest();
        oMain.m_pChild->m_bHasChild = true;
        oMain.m_pChild->m_pChild = new xCXbzNest();
        // Points from the third level back to the first, so the saved nesting contains a cycle
        // without being endless.
        oMain.m_pChild->m_pChild->m_pLink = &oMain;
        Write("xXbFuzz", "nested.xb", std::string("\1", 1) + SaveBinary(oMain));
    }
    {
        // The leaf as its version 1.1 wrote it: no name.
        xCXbzNode oMain;
        // The old form is made from today's: save a node, lower the minor in the leaf's class
        // entry, then cut the name out of the leaf's data. Both edits belong together, because a
        // reader that sees minor 1 does not expect a name.
        oMain.m_oLeaf.m_iValue = 11;
        oMain.m_oLeaf.m_sName = xCTString<char>("old-leaf");
        std::string sFile = SaveBinary(oMain);
        // The current version is asked from the meta class, so a later minor of the leaf needs no
        // change in the search pattern below.
        xCVersion const oVersion = xCTRegisterClass<xCXbzLeaf>::MetaClass()->GetVersion();
        // A class entry in the binary file is the length of the name, the name, the id, the major
        // and the minor. The 9 is the length of "xCXbzLeaf" and has to follow the name if that
        // changes.
        std::string const sClass = U32(9) + "xCXbzLeaf" + U32(xCXbzLeaf::c_u32MetaClassId);
        // The name is stored as its length, 8, and then its characters, so both are cut.
        // ReplaceOnce insists on a single match, which keeps the edit from hitting other bytes
        // that happen to look the same. If either edit fails, no seed is written.
        if (!ReplaceOnce(sFile, sClass + U32(oVersion.GetMajor()) + U32(oVersion.GetMinor()),
                         sClass + U32(oVersion.GetMajor()) + U32(1)) ||
            !ReplaceOnce(sFile, U32(8) + "old-leaf", ""))
            return Fail("the leaf's class or name is not in its file");
        // The edited bytes are loaded before they are stored. The value 11 comes after the class
        // table in the file, so reading it back shows that the reader was still in step with the
        // data, not just that loading returned true.
        xCXbzNode oLoaded;
        xCMemoryBinaryStream oStream;
        oStream.Write(sFile.data(), unsigned(sFile.size()));
        if (!xISerializable::LoadContentFromBinaryStream(oLoaded, oStream) || oLoaded.m_oLeaf.m_iValue != 11)
            return Fail("the leaf of version 1.1 does not load");
        Write("xXbFuzz", "old-leaf.xb", std::string("\0", 1) + sFile);
    }
}

// The first byte picks the main object, a node (0) or a nest (1), and puts
// no header before the text.
void WriteXtSeeds()
{
    {
        // The numbers probe the edges of the text parser: 4000000000 is above the signed 32-bit
        // maximum of 2147483647, 18000000000000000000 is above the signed 64-bit maximum of about
        // 9.22e18, and -0.375 has an exact binary value.
        xCFzNode oMain;
        oMain.m_iInt = -42;
        oMain.m_uUInt = 4000000000u;
        oMain.m_i64 = -1234567890123LL;
        oMain.m_u64 = 18000000000000000000ULL;
        oMain.m_fFloat = -0.375f;
        oMain.m_bBool = true;
        oMain.m_ucByte = 200;
        // Quotes and "=" also occur in the syntax of the text form, so this value checks that they
        // survive inside a string.
        oMain.m_sText = xCTString<char>("text with \"quotes\" and = signs");
        oMain.m_sWide = xCTString<wchar_t>(L"wide \u00e9");
        std::strcpy(oMain.m_acChars, "chars");
        std::memcpy(oMain.m_aucBytes, "\x01\x80\xFE\x00", 4);
        oMain.m_oLeaf.m_iValue = 7;
        oMain.m_oLeaf.m_sName = xCTString<char>("leaf");
        Write("xXtFuzz", "fields.xt", std::string("\0", 1) + SaveText(oMain));
    }
    {
        // Pointers to a node (back to the main one), a nest and a leaf.
        xCFzNode oMain;
        // The two nodes point at each other, and the leaf is shared by the second node and the
        // nest. As in the binary case, the objects must outlive the SaveText call because they are
        // joined by plain addresses.
        xCFzNode oOther;
        xCFzNest oNest;
        xCFzLeaf oLeaf;
        oLeaf.m_iValue = 3;
        oOther.m_pFirst = &oMain;
        oOther.m_pSecond = &oLeaf;
        oMain.m_pFirst = &oOther;
        oMain.m_pSecond = &oNest;
        oNest.m_pLink = &oLeaf;
        Write("xXtFuzz", "pointers.xt", std::string("\0", 1) + SaveText(oMain));
    }
    {
        // Here the children are on the stack, while the binary case makes them with new. m_iBelow
        // is the number of nests below: 2 for the main one and 1 for its child, with the
        // grandchild left at its default.
        xCFzNest oMain;
        xCFzNest oChild;
        xCFzNest oGrandChild;
        oMain.m_iBelow = 2;
        oMain.m_pChild = &oChild;
        oChild.m_iBelow = 1;
        oChild.m_pChild = &oGrandChild;
        oGrandChild.m_pLink = &oMain;
        Write("xXtFuzz", "nested.xt", std::string("\1", 1) + SaveText(oMain));
    }
    {
        // The leaf as its version 1.1 wrote it: no name.
        xCFzNode oMain;
        // Works like the old leaf of the binary form, but the text has to lose a whole line and
        // not a run of bytes. The distinctive name "old-leaf" serves as the marker for finding
        // that line.
        oMain.m_oLeaf.m_iValue = 11;
        oMain.m_oLeaf.m_sName = xCTString<char>("old-leaf");
        std::string sText = SaveText(oMain);
        xCVersion const oVersion = xCTRegisterClass<xCFzLeaf>::MetaClass()->GetVersion();
        std::string const sClass = "xCFzLeaf[" + std::to_string(xCFzLeaf::c_u32MetaClassId) + "](";
        std::size_t const uName = sText.find("old-leaf");
        // uLine is the line break before the name's line and uEnd the one after it. When the name
        // is missing both become npos, which the test below catches together with a missing class
        // entry.
        std::size_t const uLine = uName == std::string::npos ? uName : sText.rfind('\n', uName);
        std::size_t const uEnd = uName == std::string::npos ? uName : sText.find('\n', uName);
        // The line positions were taken before this replacement, and the class entry stands ahead
        // of the data. They therefore stay right as long as the old and the new version texts are
        // equally long, as "1.2" and "1.1" are.
        if (uLine == std::string::npos || uEnd == std::string::npos ||
            !ReplaceOnce(sText, sClass + std::to_string(oVersion.GetMajor()) + "." + std::to_string(oVersion.GetMinor()),
                         sClass + std::to_string(oVersion.GetMajor()) + ".1"))
            return Fail("the leaf's class or name is not in its text");
        // Removes the break before the line and the line itself but keeps the break after it, so
        // the neighbouring lines stay separate.
        sText.erase(uLine, uEnd - uLine);
        xCFzNode oLoaded;
        xCMemoryTextStream oStream;
        oStream.WriteLine(xCTStr<char>(sText.data(), unsigned(sText.size())));
        if (!xISerializable::LoadContentFromTextStream(oLoaded, oStream) || oLoaded.m_oLeaf.m_iValue != 11)
            return Fail("the leaf of version 1.1 does not load");
        Write("xXtFuzz", "old-leaf.xt", std::string("\0", 1) + sText);
    }
}

// A mesh with every vertex field set on each vertex, in fan triangles.
void FillMesh(xSTriangleMesh& mesh, unsigned vertexCount)
{
    // The triangles below start at index 0, so this expects an empty mesh. For vertex 2 of 4 the
    // loop gives position (2, 1, 0.5), texture coordinates (0.5, 0.5) and a green channel of 0.25.
    xSVertex* const pVertices = mesh.AddVertices(vertexCount);
    for (unsigned i = 0; i < vertexCount; ++i)
    {
        float const f = float(i);
        pVertices[i].m_v3Position = xCVec3(f, f * f * 0.5f - 1.0f, 0.25f * f);
        pVertices[i].m_v3Normal = xCVec3(0.0f, 0.0f, 1.0f);
        pVertices[i].m_v2TexCoord = xCVec2(f / float(vertexCount), 1.0f - f / float(vertexCount));
        pVertices[i].m_oColor = xCColor(1.0f, f / 8.0f, 0.5f, 1.0f);
    }
    // Vertex 0 is shared by the whole fan: 4 vertices give (0,1,2) and (0,2,3), 5 give three
    // triangles. Writing the condition as i + 1 < vertexCount avoids a subtraction that would wrap
    // around for an unsigned count of 0.
    for (unsigned i = 1; i + 1 < vertexCount; ++i)
        mesh.GrabTriangles().AddCopy(xSTriangle(0, i, i + 1));
}

// The first byte picks the stream alone (even) or a binary file whose main
// object holds the mesh (odd).
void WriteMeshSeeds()
{
    typedef xSTriangleMeshTriangleSerializationFormat xSTriFormat;
    typedef xSTriangleMeshVertexSerializationFormat xSVtxFormat;
    // Writes the bare mesh stream, without the header and class table of a saved file, behind an
    // even choice byte. The mesh's current serialization formats decide how the bytes are packed.
    auto const WriteMesh = [](char const* name, xSTriangleMesh& mesh) {
        xMeshTest::xCTestWriter oWriter;
        if (!mesh.Serialize(oWriter))
            return Fail(std::string("cannot write the mesh ") + name);
        Write("xMeshStreamFuzz", name,
              std::string("\0", 1) + std::string(oWriter.GetBytes().begin(), oWriter.GetBytes().end()));
    };
    {
        xSTriangleMesh oMesh;
        FillMesh(oMesh, 3);
        WriteMesh("triangle", oMesh);
    }
    {
        xSTriangleMesh oMesh;
        FillMesh(oMesh, 4);
        WriteMesh("quad", oMesh);
        // The packed forms of the indices and the vertices.
        oMesh.SetTrianglesSerializationFormat(xSTriFormat::eSmallestInteger);
        // The same mesh is written again with other formats set, so the three quad seeds hold the
        // same geometry and differ in how indices and vertices are packed.
        oMesh.SetVertexSerializationFormat(xSVtxFormat::eP3F16_N3F16_T2F16_C4U8);
        WriteMesh("quad-packed", oMesh);
        oMesh.SetTrianglesSerializationFormat(xSTriFormat::eMinimumBits);
        oMesh.SetVertexSerializationFormat(xSVtxFormat::eP3F16_NA16B15_T2F16_C4U8);
        WriteMesh("quad-bits", oMesh);
    }
    {
        // Bones and three vertex layers.
        xCMeshFuzzHolder oHolder;
        // The mesh is a member of the holder, so what is filled in here can be written both as a
        // bare stream and inside the holder's file.
        xSTriangleMesh& rMesh = oHolder.m_oMesh;
        FillMesh(rMesh, 5);
        // The skinning layer below refers to bones by index 0 and 1, so both names are needed.
        rMesh.GrabBoneNames().AddCopy(xCTString<char>("root"));
        rMesh.GrabBoneNames().AddCopy(xCTString<char>("arm"));
        auto* const pUV = rMesh.AddVertexLayerT<xCVec2VertexLayer>(xIVertexLayer::c_sNameUV2);
        auto* const pTangent = rMesh.AddVertexLayerT<xCVec3VertexLayer>(xIVertexLayer::c_sNameTangent);
        auto* const pSkinning = rMesh.AddVertexLayerT<xCSkinningVertexLayer>(xIVertexLayer::c_sNameSkinning);
        // The layers are indexed by vertex and filled up to the mesh's vertex count. With i % 2,
        // vertices 0, 2 and 4 go to bone 0 and vertices 1 and 3 to bone 1.
        for (unsigned i = 0; i < rMesh.GetNbVertices(); ++i)
        {
            (*pUV)[i] = xCVec2(float(i), -float(i));
            (*pTangent)[i] = xCVec3(1.0f, 0.0f, float(i));
            (*pSkinning)[i].SetRigidX(xUInt8(i % 2));
        }
        WriteMesh("layers", rMesh);
        // The same five-vertex mesh as the "layers" stream, now as the member of a main object, so
        // the loader passes the file header and class table before it gets to the mesh.
        Write("xMeshStreamFuzz", "layers.xb", std::string("\1", 1) + SaveBinary(oHolder));
    }
    {
        xCMeshFuzzHolder oHolder;
        FillMesh(oHolder.m_oMesh, 3);
        Write("xMeshStreamFuzz", "triangle.xb", std::string("\1", 1) + SaveBinary(oHolder));
    }
}

// Zips written by libzip, as the tests write them.
void WriteZipSeeds()
{
    // The process id in the name keeps two runs at the same time from overwriting each other's
    // temporary zip.
    std::string const sPath = std::filesystem::temp_directory_path() / ("xfuzzseeds_" + std::to_string(getpid()));
    auto const Add = [&](char const* name, std::vector<xSTestZipEntry> const& entries) {
        // The zip is written to a path, so each one makes a round trip through the disk: write,
        // read back whole, delete. The same path is used again for the next zip.
        if (!xWriteTestZip(sPath, entries))
            return Fail(std::string("cannot write the zip ") + name);
        std::ifstream oFile(sPath, std::ios::binary);
        Write("xZipFuzz", name, std::string(std::istreambuf_iterator<char>(oFile), {}));
        // The input stream is still open at this point, which is fine on Unix: the name goes away
        // now and the file itself when the stream closes.
        std::filesystem::remove(sPath);
    };
    // The last field of an entry asks for compression. "Res/" is a folder entry with no content,
    // followed by a file inside it.
    Add("stored.zip", {{"Res/", "", false}, {"Res/a.txt", "first line\nsecond\n", false}});
    // Two hundred equal characters give the compressor something to shrink, and the second entry
    // is stored, so one archive holds both methods.
    Add("deflated.zip", {{"Res/b.txt", std::string(200, 'b'), true}, {"c.txt", "c", false}});
}

// Cooked geometries: one box mesh with a locator, and two meshes.
void WriteGeometrySeeds()
{
    // Box i spans i to i + 1 along x, so in the second seed the two boxes touch at x = 1. Each
    // geometry also gets one named locator.
    auto const Add = [](char const* name, unsigned meshes) {
        xCGeometry oGeometry;
        for (unsigned i = 0; i < meshes; ++i)
            oGeometry._AddMesh(xTestNewBoxMesh(xCVec3(float(i), 0.0f, 0.0f), xCVec3(float(i) + 1.0f, 1.0f, 1.0f)));
        xCLocator oLocator;
        oLocator.m_sName = "Hand"_xs;
        oGeometry.GrabLocators().AddCopy(oLocator);
        xCMemoryBinaryStream oBinary;
        if (!xISerializable::SaveContentToBinaryStream(oGeometry, oBinary))
            return Fail(std::string("cannot save the geometry ") + name);
        Write("xGeometryFuzz", name,
              std::string(reinterpret_cast<char const*>(oBinary.GetContent().GetData()), oBinary.GetContent().GetCount()));
    };
    Add("box.xb", 1);
    Add("two-boxes.xb", 2);
    // Comes after both calls of Add, when the geometries made in them have gone out of scope.
    xTestFlushGeometryLibraries();
}

// Font descriptors: the text form (first byte even) and the binary form (odd).
// A kind byte, then the object in the binary or text form.
void WriteAnimationSeed(std::string const& name, unsigned char kind, xISerializable& object)
{
    // The kind byte tells the target both the type of the object and the format, so the format is
    // derived from it here and not passed separately. A kind that is not one of the two text kinds
    // is saved as binary, so a new text kind has to be added to this test.
    std::string sBytes(1, char(kind));
    bool const bText = kind == xAnimationFuzzInputs::eAnimationText || kind == xAnimationFuzzInputs::eSkeletonText;
    if (bText)
    {
        xCMemoryTextStream oText;
        if (!xISerializable::SaveContentToTextStream(object, oText))
            return Fail("the animation seed " + name + " does not save");
        sBytes += std::string(oText.GetContent().Sz(), oText.GetContent().GetLength());
    }
    else
    {
        xCMemoryBinaryStream oBinary;
        if (!xISerializable::SaveContentToBinaryStream(object, oBinary))
            return Fail("the animation seed " + name + " does not save");
        sBytes += std::string(reinterpret_cast<char const*>(oBinary.GetContent().GetData()), oBinary.GetContent().GetCount());
    }
    Write("xAnimationFuzz", name, sBytes);
}

void WriteAnimationSeeds()
{
    using namespace xAnimationFuzzInputs;
    // Each entry is a name, a number of keys and a key format, and gives one binary and one text
    // seed. The "empty" one has no keys at all in the packed format, which covers the zero-length
    // case.
    for (auto const& [szName, uKeys, eFormat] :
         {std::tuple{"plain", 4u, xSAnimationKeyFormat::ePlain}, std::tuple{"f2a2", 4u, xSAnimationKeyFormat::eF2A2},
          std::tuple{"empty", 0u, xSAnimationKeyFormat::eF2A2}})
    {
        xCAnimation oAnimation;
        BuildAnimation(oAnimation, uKeys, eFormat);
        WriteAnimationSeed(std::string(szName) + ".xb", eAnimationBinary, oAnimation);
        WriteAnimationSeed(std::string(szName) + ".xt", eAnimationText, oAnimation);
    }
    xCSkeleton oSkeleton;
    BuildSkeleton(oSkeleton);
    WriteAnimationSeed("skeleton.xb", eSkeletonBinary, oSkeleton);
    WriteAnimationSeed("skeleton.xt", eSkeletonText, oSkeleton);
    {
        // The inner block drops this resource pointer before the geometry libraries are flushed
        // below.
        xCTResourcePtr<xCGeometry> pGeometry = BuildGeometry();
        WriteAnimationSeed("geometry.xb", eGeometryBinary, *pGeometry);
    }
    xTestFlushGeometryLibraries();
}

void WriteFontSeeds()
{
    // The count of 3 agrees with the three char lines. They cover a glyph with no area (32), a
    // normal one with a negative offset (65) and an id that does not fit one byte (300).
    std::string const sText = "info face=\"Big\" size=32\n"
                              "common lineHeight=32 base=25 scaleW=256 scaleH=128 pages=1 packed=0\n"
                              "page id=0 file=\"Big_0.png\"\n"
                              "chars count=3\n"
                              "char id=32 x=0 y=0 width=0 height=0 xoffset=0 yoffset=0 xadvance=8 page=0 chnl=15\n"
                              "char id=65 x=1 y=2 width=10 height=20 xoffset=-1 yoffset=4 xadvance=11 page=0 chnl=15\n"
                              "char id=300 x=12 y=2 width=10 height=20 xoffset=0 yoffset=3 xadvance=11 page=0 chnl=15\n"
                              "kernings count=0\n";
    Write("xFontFuzz", "text.fnt", std::string(1, '\0') + sText);
    xCBmFont oFont;
    xCMemoryTextStream oText;
    // The descriptor is passed as an argument and not as the format string, so a percent sign in
    // it would not be taken for a conversion.
    oText.PrintF("%s", sText.c_str());
    xCMemoryBinaryStream oBinary;
    xCBinarySaver oSaver;
    // The binary seed is a conversion of the text one: parse the text, open the saver on the
    // memory stream, serialize the font. Both seeds therefore describe the same font, and a
    // failure of any step gives no binary seed.
    if (!oFont.LoadFromTextStream(oText) || !oSaver.Open(oBinary) || !oFont.Serialize(oSaver, nullptr))
        return Fail("cannot write the binary font");
    // Closed before the content is taken, so that anything the saver writes on closing is part of
    // the seed.
    oSaver.Close();
    Write("xFontFuzz", "binary.fnb",
          std::string(1, '\1') +
              std::string(reinterpret_cast<char const*>(oBinary.GetContent().GetData()), oBinary.GetContent().GetCount()));
}

// Materials as the saver writes them, and one file of the 1.5 form.
void WriteMaterialSeeds()
{
    auto const Add = [](char const* name, xCMaterial& material) {
        xCMemoryTextStream oStream;
        if (!xISerializable::SaveContentToTextStream(material, oStream))
            return Fail(std::string("cannot save the material ") + name);
        Write("xMaterialFuzz", name, oStream.GetContent().Sz());
    };
    xCMaterial oPlain;
    Add("plain.mat.xt", oPlain);
    xCMaterial oFull;
    oFull.SetShaderRef(xCResourceRef("shaders"_xs, "Wall.px"_xs, nullptr));
    // The parameters are added through calls that return the new entry, so its value can be set in
    // the same expression. One vector and one scalar cover two parameter types in the file.
    oFull.GrabParams().AddParamVec4(xCGfxId("u_color"))->SetValue(xCVec4(1, 0, 0, 1));
    oFull.GrabParams().AddParamFloat(xCGfxId("u_gloss"))->SetValue(0.5f);
    oFull.SetAlphaMode(xCMaterial::AlphaMode::Additive).SetForceRenderPassName("scene.Decals"_xs);
    Add("params.mat.xt", oFull);
    // Written out by hand because the saver writes the current form. The parts have to agree: five
    // classes and five entries, each base id in "<[...]" present in the table, and "C0" and "C4"
    // as indices into it. Fields without a name can only be told apart by their order.
    Write("xMaterialFuzz", "old-1.5.mat.xt",
          "//XPROJECT xCTextSaver\n//V1.12\n//FLAGS=0\n*Classes=5\n*Class0=xCMaterial[5822](1.5)<[6070]\n"
          "*Class1=xIResource[6070](1.1)<[126890]\n*Class2=xIApiObject[126890](1.0)<[1941868]\n"
          "*Class3=xISerializable[1941868](1.0)\n*Class4=xCShaderParamSet[40046466](1.0)<[1941868]\n*Objects=0\n"
          "Material=C0\n{\nu|=3\ns|=Old.gl.px\ns|=Old.gl.vx\nf|=1\nf|=1\nf|=1\nf|=1\nb|=1\nb|=0\nb|=0\n"
          "b|=1\ns|=tex\ns|=a.png\nb|=0\nb|=0\nb|=0\nb|=0\nb|=0\nb|=0\nb|=0\nParams=C4\n{\nu|=0\n}\n"
          "f|=1\nf|=1\nb|=1\n}\n");
}

// Cooked textures as the binary saver writes them: RGBA8 with and without
// pixels, a compressed level, and one carrying a mip.
void WriteTextureSeeds()
{
    // The byte counts are given by the caller and not computed, so they have to match the format
    // and the dimensions. A count of 0 leaves out the pixels or the mip altogether.
    auto const Add = [](char const* name, xSTexturePixelFormat::Type format, xCUInt2 const& size, unsigned bytes,
                        unsigned mipBytes) {
        xCTexture oTexture;
        // Size and format are set before the pixel buffer is asked for.
        oTexture.SetDimensions(size);
        oTexture.SetPixelFormat(format);
        // With bytes at 0 the pointer is null and the fill is skipped. Otherwise the pattern is k
        // * 37 cut to 8 bits, for example 259 becomes 3 for k = 7, so neighbouring bytes differ.
        if (xUInt8* const pPixels = bytes ? oTexture.GetOrAllocPixelsRawSize(bytes, 4) : nullptr)
            for (unsigned k = 0; k < bytes; ++k)
                pPixels[k] = xUInt8(k * 37);
        if (mipBytes)
            oTexture.GrabMips().Add() = xCTextureMip(mipBytes);
        xCMemoryBinaryStream oStream;
        if (!xISerializable::SaveContentToBinaryStream(oTexture, oStream))
            return Fail(std::string("cannot save the texture ") + name);
        Write("xTextureFuzz", name,
              std::string(reinterpret_cast<char const*>(oStream.GetContent().GetData()), oStream.GetContent().GetCount()));
    };
    // 4 x 2 pixels at 4 bytes each make 32 bytes.
    Add("rgba8-4x2.xb", xSTexturePixelFormat::eRGBA8, xCUInt2(4, 2), 32, 0);
    // Declares 64 x 64 pixels but carries none, so a reader cannot derive the amount of data from
    // the dimensions.
    Add("rgba8-empty.xb", xSTexturePixelFormat::eRGBA8, xCUInt2(64, 64), 0, 0);
    // ETC1 stores each block of 4 x 4 pixels in 8 bytes, so 8 x 4 pixels are two blocks, 16 bytes.
    Add("etc1-8x4.xb", xSTexturePixelFormat::eETC1, xCUInt2(8, 4), 16, 0);
    // 2 x 2 pixels take 16 bytes and the next level, a single pixel, takes 4.
    Add("rgba8-mip.xb", xSTexturePixelFormat::eRGBA8, xCUInt2(2, 2), 16, 4);
}

// GLSL preprocessor: a flag byte, then "main", "a.h" and "lib/b.h", then
// definition arguments, separated by zero bytes.
void WriteGlslSeeds()
{
    // The result is the flag byte followed by four pieces, each with a zero byte in front. An
    // empty piece still gets its separator, so the positions stay fixed, and no piece may contain
    // a zero byte itself.
    auto const Seed = [](char const* name, char flags, std::string const& main, std::string const& a,
                         std::string const& b, std::string const& defines) {
        std::string sSeed(1, flags);
        for (std::string const* pPiece : {&main, &a, &b, &defines})
            sSeed += std::string(1, '\0') + *pPiece;
        Write("xGlslPreprocessorFuzz", name, sSeed);
    };
    // The first branch is the one taken: the arguments give QUALITY the value 2, the include gives
    // A = 1 and B = 2, so 2 >= 2 and 1 + 2 == 3 both hold. The nested conditionals lie in the part
    // that is skipped and still have to be matched up.
    Seed("conditions", 0,
         "#version 100\n#include \"a.h\"\n#if QUALITY >= 2 && A+B == 3\n    x = 1; // note\n#elif N\ny;\n"
         "#else\n#ifdef S\nz;\n#endif\n#endif\n",
         "#define A 1\n#define B 2\n#include \"b.h\"\n", "#undef N\nvoid f() {}\n", "-DQUALITY=2\n-DN\n-DS");
    // With A = 1 the condition A - 1 is 0, so the block is skipped. Then comes an #else with no
    // open #if, and a header that includes itself.
    Seed("errors", 0, "#if A - 1\n#endif\n#else\n#include \"a.h\"\n", "#include \"a.h\"\n", "", "-DA=1");
    // The one seed here with a flag byte other than 0. It has spaces before and after the "#" and
    // an include whose content is just a comment.
    Seed("raw", 1, "#ifdef X\n  #  define Y 1\n#endif\n#include \"b.h\"\n", "", "// only\n", "");
    // Expansion that doubles per macro and per include, and conditionals left open.
    Seed("flood", 0, "#define M0 M1 M1\n#define M1 M2 M2\n#define M2 M3 M3\ny = M0;\n#include \"a.h\"\n",
         "#include \"b.h\"\n#include \"b.h\"\n", "M3;\n", "-DM3=M4 M4");
    Seed("unclosed", 0, "#if 1\n#ifdef S\n#ifndef T\nx;\n", "", "", "-DS");
}

// Cooked collision meshes: none, the default unit box, and one shape of each kind.
void WriteCollisionMeshSeeds()
{
    // The caller passes the step that fills the mesh, and the mesh exists just for the length of
    // this call. The parameter is a template parameter, since each lambda below has its own type.
    auto const Add = [](char const* name, auto&& fill) {
        xCCollisionMesh oMesh;
        fill(oMesh);
        Write("xCollisionMeshFuzz", name, SaveBinary(oMesh));
    };
    Add("empty.xb", [](xCCollisionMesh&) {});
    Add("unit-box.xb", [](xCCollisionMesh& mesh) { mesh.LoadDefault(); });
    Add("every-kind.xb", [](xCCollisionMesh& mesh) {
        // Starts from the identity, so the box is moved but neither turned nor scaled.
        xCMatrix4 oMatrix = xCMatrix4::Identity;
        oMatrix.SetTranslation(xCVec3(1.0f, 2.0f, 3.0f));
        mesh.GrabShapes().AddBox(oMatrix, xCBox3(xCVec3(-1.0f), xCVec3(1.0f)));
        mesh.GrabShapes().AddSphere().m_oSphere = xCSphere(xCVec3(0.0f, 1.0f, 0.0f), 2.0f);
        mesh.GrabShapes().AddCylinder().m_oCylinder = xCCylinder(xCVec3(5.0f, 0.0f, 0.0f), 0.5f, 2.0f, 0.0f);
        xSTriangleMesh oTriangles;
        oTriangles.BuildBox(xCVec3(-2.0f), xCVec3(2.0f), xColors::White, false);
        mesh.GrabShapes().AddMesh(xCMatrix4::Identity, oTriangles);
    });
}

// Tiled meshes and tiles: the fixed 2 x 2 mesh with its four tiles built
// (first byte: bit 0 text, bit 1 a tile).
void WriteNavMeshSeeds()
{
    // Declared before the tiles, so it outlives them: locals are destroyed in reverse order.
    xCDetourNavMeshByTiles oMesh;
    xNavMeshFuzz::SetUpMesh(oMesh);
    xCDetourMeshTile aoTiles[4];
    for (int i = 0; i < 4; ++i)
    {
        // Turns the counter into grid coordinates: 0 to 3 become (0,0), (1,0), (0,1) and (1,1).
        // The order is fixed for each tile: index, link to the mesh, build, insert.
        aoTiles[i].SetIndex(xCInt2(i % 2, i / 2));
        aoTiles[i].LinkTile(oMesh);
        xNavMeshFuzz::BuildTile(oMesh, aoTiles[i]);
        if (!aoTiles[i].InsertInNavMesh(oMesh))
            Fail("a navigation seed tile does not insert");
    }
    // The mesh is saved while the four tiles are still inserted, so this has to come before the
    // loop below, which takes them out.
    Write("xNavMeshFuzz", "mesh.xb", std::string("\0", 1) + SaveBinary(oMesh));
    Write("xNavMeshFuzz", "mesh.xt", std::string("\1", 1) + SaveText(oMesh));
    for (int i = 0; i < 4; ++i)
    {
        // The file name repeats the tile's coordinates. The first byte is 2 for a binary tile and
        // 3 for a text one: bit 1 says tile and bit 0 says text.
        std::string const sName = "tile-" + std::to_string(i % 2) + "-" + std::to_string(i / 2);
        Write("xNavMeshFuzz", sName + ".xb", std::string("\2", 1) + SaveBinary(aoTiles[i]));
        Write("xNavMeshFuzz", sName + ".xt", std::string("\3", 1) + SaveText(aoTiles[i]));
        // Undoes the setup in reverse order, removal before unlinking, and only after both forms
        // of the tile are written.
        aoTiles[i].RemoveFromNavMesh(oMesh);
        aoTiles[i].UnlinkTile(oMesh);
    }
}

// Saves: a state save alone (first byte 0 binary, 2 text) and game save
// files (1 binary, 3 text), with a multi entry, a mono entry whose items
// hold a state or none, and master levels.
void WriteSaveSeeds()
{
    xCGameSave oGame;
    oGame.GrabLevels().AddCopy(xCResourceRef("Maps"_xs, "master.level.xt"_xs, nullptr));
    // A reference into the game save and not a copy: the entries added through it appear in the
    // state seeds and in the game seeds alike.
    xCStateSave& rSave = oGame.GrabStateSave();
    rSave.AddMultiEntry("switch"_xs).m_uState = 1;
    xCMonoStateSaveEntry& rEntry = rSave.AddMonoEntry("store"_xs);
    xCSaveFuzzState* const pState = new xCSaveFuzzState();
    pState->m_iCount = 3;
    // One item with a state object and, next to it, one without, so both cases of the pointer are
    // in the file.
    rEntry.AddItem("barn:chest"_xs).m_pState = pState;
    rEntry.AddItem("house:door"_xs);
    // The first byte combines two choices: bit 0 for a whole game save and bit 1 for text, which
    // gives 0 to 3 for the four seeds.
    Write("xSaveFuzz", "state.xb", std::string("\0", 1) + SaveBinary(rSave));
    Write("xSaveFuzz", "state.xt", std::string("\2", 1) + SaveText(rSave));
    Write("xSaveFuzz", "game.xb", std::string("\1", 1) + SaveBinary(oGame));
    Write("xSaveFuzz", "game.xt", std::string("\3", 1) + SaveText(oGame));
}

// The player's three files: the profile at every minor (old ones with their
// legacy records), a progress record and the options.
void WritePlayerFileSeeds()
{
    // One change through each of several calls, so that the records of the profile are not empty:
    // a counter, an activated zone, a completed collectible and an achievement at 2 of 8.
    xCKmProfile oProfile;
    oProfile.NewGameStarted();
    oProfile.IncrementUIntStat("INV_Player_Matches"_xs, 4);
    oProfile._SetActionZoneActivated("AZ_Door!Chapter1"_xs);
    oProfile.CollectibleEntryCompleted("CL_TEXT_BRIGID"_xs, "E1"_xs);
    oProfile.SetAchievementProgress("ACH_COLLECTIBLE_VICTIMS"_xs, 2, 8);
    // Looked up by id and cast, because the loop below needs SetVersion on the class itself.
    auto* const pClass = static_cast<xCMetaClass*>(g_oMetaClassLister.TryFindMetaClass(xCKmProfile::c_u32MetaClassId));
    if (!pClass)
    {
        Fail("no profile class");
        return;
    }
    // Kept so that it can be put back after the loop. The meta class is shared by the whole run,
    // so without that a later save of a profile would carry the last version set here.
    xCVersion const oCurrent = pClass->GetVersion();
    // Runs up to and including the current minor, so today's form is among the seeds. The profile
    // itself does not change; just the version its class reports does, and the saved form follows
    // that.
    for (xUInt16 uMinor = 0; uMinor <= xCKmProfile::c_uCurrentMinor; ++uMinor)
    {
        pClass->SetVersion(xCVersion(1, uMinor));
        Write("xPlayerFilesFuzz", "profile-minor" + std::to_string(uMinor), std::string("\0", 1) + SaveBinary(oProfile));
    }
    pClass->SetVersion(oCurrent);
    xCKmGameSave oSave;
    oSave.GrabLevels().AddCopy(xCResourceRef("Levels"_xs, "Demo/Room.level.xt"_xs, nullptr));
    oSave.GrabStateSave().AddMultiEntry("switch"_xs).m_uState = 1;
    oSave.SetPlayTime(3725.9f);
    Write("xPlayerFilesFuzz", "progress", std::string("\1", 1) + SaveBinary(oSave));
    // Left at its defaults. The three file kinds of this target are numbered by their first byte:
    // 0 for the profile, 1 for the progress and 2 for the options.
    xCKmGameOptions oOptions;
    Write("xPlayerFilesFuzz", "options", std::string("\2", 1) + SaveBinary(oOptions));
}

// The level navigation objects: a default object of each class, and a
// multi-tile object with a grid of 2 by 2 tiles, in both forms.
void WriteNavigationObjectSeeds()
{
    // A class is named in the seed by its place in this list, so a changed order gives old seeds
    // another meaning and they have to be written again.
    std::vector<xIMetaClass const*> const vClasses = xNavigationObjectsFuzzClasses();
    for (unsigned i = 0; i < vClasses.size(); ++i)
    {
        xCGameObject* const pObject = static_cast<xCGameObject*>(vClasses[i]->CreateObject());
        if (!pObject)
            Fail(std::string("cannot make ") + vClasses[i]->GetName().Sz());
        // The cast gives null for the other classes, which stay at their defaults. The grid has to
        // be set before the object is saved below.
        if (auto* const pMulti = dynamic_cast<xCBasicDetourMultiTileNavMeshGo*>(pObject))
            pMulti->SetGridSize(2, 2);
        std::string const sName = vClasses[i]->GetName().Sz();
        // The first byte is the class index shifted by one, with bit 0 free for the format: class
        // 3 gives 6 for binary and 7 for text. One byte has room for indices up to 127.
        Write("xNavigationObjectsFuzz", sName + ".xb", std::string(1, char(i << 1)) + SaveBinary(*pObject));
        Write("xNavigationObjectsFuzz", sName + ".xt", std::string(1, char((i << 1) | 1)) + SaveText(*pObject));
        vClasses[i]->DestroyObject(pObject);
    }
}

// A default object of each class, in both forms, for the target.
void WriteDefaultObjectSeeds(char const* target, std::vector<xIMetaClass*> const& classes)
{
    // A form larger than c_uMaxSeed is reported as a failure by Write. The overload that takes an
    // initializer list skips such a form instead, so the choice of overload decides what happens
    // when a class grows.
    for (xIMetaClass* pMeta : classes)
    {
        xISerializable* const pObject = static_cast<xISerializable*>(pMeta->CreateObject());
        xCMemoryBinaryStream oBinary;
        xCMemoryTextStream oText;
        // The null test comes first, so the savers are not reached without an object.
        if (!pObject || !xISerializable::SaveContentToBinaryStream(*pObject, oBinary) ||
            !xISerializable::SaveContentToTextStream(*pObject, oText))
            Fail(std::string("cannot save ") + pMeta->GetName().Sz());
        if (pObject)
            pMeta->DestroyObject(pObject);
        std::string const sName = pMeta->GetName().Sz();
        Write(target, sName + ".xb",
              xFuzzClasses::MakeInput(pMeta->GetId(), 0, oBinary.GetContent().GetData(), oBinary.GetContent().GetCount()));
        Write(target, sName + ".xt",
              xFuzzClasses::MakeInput(pMeta->GetId(), xFuzzClasses::c_u8Text, oText.GetContent().Sz(),
                                      oText.GetContent().GetLength()));
    }
}

// A layout tree with every stored field set, in both formats, for the class target.
void WriteLayoutSeeds()
{
    // Built on the heap and deleted at the end of this function, after both seeds have taken its
    // class id.
    xC2dElementDesc* const pRoot = xBuildTestLayout();
    xCMemoryBinaryStream oBinary;
    xCMemoryTextStream oText;
    if (!xISerializable::SaveContentToBinaryStream(*pRoot, oBinary) ||
        !xISerializable::SaveContentToTextStream(*pRoot, oText))
        Fail("cannot save the layout seed");
    // Written among the seeds of xClassesFuzz, with the root element's class id in front, so that
    // target loads the tree like a default object of the same class.
    Write("xClassesFuzz", "layout_tree.xb",
          xFuzzClasses::MakeInput(pRoot->GetClassId(), 0, oBinary.GetContent().GetData(), oBinary.GetContent().GetCount()));
    Write("xClassesFuzz", "layout_tree.xt",
          xFuzzClasses::MakeInput(pRoot->GetClassId(), xFuzzClasses::c_u8Text, oText.GetContent().Sz(),
                                  oText.GetContent().GetLength()));
    delete pRoot;
}

// The shared layout level (first byte 0 binary, 1 text) for the layout level target.
void WriteLayoutLevelSeeds()
{
    xCGameLevel oLevel;
    oLevel.AddGameObject(*xNewTestLayoutObject("menu"));
    xCMemoryBinaryStream oBinary;
    if (!oLevel.SaveToBinaryStream(oBinary, false, nullptr, nullptr))
        Fail("cannot save the layout level seed");
    Write("x2dLayoutLevelFuzz", "menu.level.xb",
          std::string("\0", 1) +
              std::string(reinterpret_cast<char const*>(oBinary.GetContent().GetData()), oBinary.GetContent().GetCount()));
    // The text form of the whole layout is too long for a seed: without the area.
    xCGameLevel oShort;
    xC2dWindowDescGo* const pShort = xNewTestLayoutObject("menu");
    // The child is taken out before the object joins its level. FindChild's result is used
    // directly, so the test layout must keep a child called "area".
    pShort->m_oRootElement.DeleteChild(*pShort->m_oRootElement.FindChild("area"_xs));
    oShort.AddGameObject(*pShort);
    // The text form of a level is saved to a file here and not to a memory stream, so it is
    // written to disk, read back and removed.
    std::string const sPath = "/tmp/xFuzzSeeds_layout.level.xt";
    if (!oShort.SaveToTextFile(xCTStr<char>(sPath.c_str()), false, nullptr, nullptr))
        Fail("cannot save the layout level seed as text");
    std::string sText;
    if (std::FILE* const pFile = std::fopen(sPath.c_str(), "rb"))
    {
        char aBuffer[4096];
        // Reads in pieces of up to 4096 bytes until fread returns 0. Appending with a length keeps
        // the content exact whatever bytes it holds.
        for (std::size_t uRead; (uRead = std::fread(aBuffer, 1, sizeof(aBuffer), pFile)) != 0;)
            sText.append(aBuffer, uRead);
        std::fclose(pFile);
    }
    std::remove(sPath.c_str());
    // An empty text also stands for a file that could not be opened, so one test covers both
    // cases.
    if (sText.empty())
        Fail("cannot read the layout level seed back");
    Write("x2dLayoutLevelFuzz", "menu.level.xt", std::string("\1", 1) + sText);
}

// The dock layout that restores every kind of tab record, in both formats, for
// the class target; read back, it must still restore (a tab moved, one made).
void WriteDockLayoutSeeds()
{
    xCUiDockLayout oSeed = xMakeDockLayoutSeed();
    xCMemoryBinaryStream oBinary;
    xCMemoryTextStream oText;
    if (!xISerializable::SaveContentToBinaryStream(oSeed, oBinary) ||
        !xISerializable::SaveContentToTextStream(oSeed, oText))
        return Fail("cannot save the dock layout seed");
    Write("xClassesFuzz", "dock_layout.xb",
          xFuzzClasses::MakeInput(oSeed.GetClassId(), 0, oBinary.GetContent().GetData(), oBinary.GetContent().GetCount()));
    Write("xClassesFuzz", "dock_layout.xt",
          xFuzzClasses::MakeInput(oSeed.GetClassId(), xFuzzClasses::c_u8Text, oText.GetContent().Sz(),
                                  oText.GetContent().GetLength()));
    // The seed's value lies in what it restores and not just in loading, so the saved bytes are
    // read into a second layout and that one is put to use.
    xCUiDockLayout oRead;
    // Saving left the position at the end of the stream, so it has to go back before the same
    // stream can be read.
    oBinary.SeekToBeginning();
    if (!xISerializable::LoadContentFromBinaryStream(oRead, oBinary))
        return Fail("cannot read the dock layout seed back");
    xCDockLayoutStage oStage;
    oStage.Restore(oRead);
    // Two children on the right side are the sign that the records took effect after the round
    // trip. The files are already written by then, so a mismatch shows in the exit code and not in
    // missing seeds.
    if (oStage.m_pRight->GetChildren().GetCount() != 2)
        Fail("the dock layout seed read back does not restore");
}

// A placed cinematic holding one bloc of every engine bloc class, in both formats.
void WriteCinematicSeeds()
{
    xCCinematicGo oObject;
    // The number of blocs follows the helper and not this function. A new bloc class makes both
    // seeds longer, and they still have to stay within c_uMaxSeed.
    xEveryCineBloc::FillWithEveryBloc(oObject);
    xCMemoryBinaryStream oBinary;
    xCMemoryTextStream oText;
    if (!xISerializable::SaveContentToBinaryStream(oObject, oBinary) ||
        !xISerializable::SaveContentToTextStream(oObject, oText))
        Fail("cannot save the cinematic seed");
    Write("xCinematicFuzz", "every_bloc.xb",
          xFuzzClasses::MakeInput(oObject.GetClassId(), 0, oBinary.GetContent().GetData(), oBinary.GetContent().GetCount()));
    Write("xCinematicFuzz", "every_bloc.xt",
          xFuzzClasses::MakeInput(oObject.GetClassId(), xFuzzClasses::c_u8Text, oText.GetContent().Sz(),
                                  oText.GetContent().GetLength()));
}

// The placed level-logic classes.
void WriteLevelLogicSeeds()
{
    WriteDefaultObjectSeeds("xLevelLogicFuzz", xLevelLogicFuzzClasses::GetClasses());
}

// Sphere physics and the merge tool: a default object of each class of the
// target (first byte the class, second the format), in both formats.
void WriteSpherePhysicsSeeds()
{
    // These seeds have two bytes in front, the class and then the format, unlike targets that pack
    // both into one byte.
    auto const Add = [](char const* name, unsigned kind, xISerializable& object) {
        std::string const sKind(1, char(kind));
        Write("xSpherePhysicsFuzz", std::string(name) + ".xb", sKind + std::string("\0", 1) + SaveBinary(object));
        Write("xSpherePhysicsFuzz", std::string(name) + ".xt", sKind + std::string("\1", 1) + SaveText(object));
    };
    xCDynamicSphere oSphere;
    oSphere.SetRadius(0.25f);
    // The second argument is the target's own number for the class. The numbers are not
    // consecutive here, so they must not be derived from the order of these calls.
    Add("dynamic-sphere", 0, oSphere);
    xCStaticOBox oBox;
    oBox.SetTransformedOBox(xCMatrix4::Identity, xCOBox3(xCMatrix4::Identity, xCBox3(xCVec3(-1.0f), xCVec3(1.0f))));
    Add("box", 4, oBox);
    xCStaticOCylinder oCylinder;
    Add("cylinder", 5, oCylinder);
    xCGrindBar oBar;
    // Two points make the shortest line that has a segment, from the origin to (1, 1, 1).
    oBar.m_oLine.AddPoint(xCVec3(0.0f));
    oBar.m_oLine.AddPoint(xCVec3(1.0f));
    Add("grind-bar", 6, oBar);
    xCPhysicEmitter oEmitter;
    Add("emitter", 7, oEmitter);
    xCMergeMeshCookConfigGo oTool;
    oTool.m_sDirectoryName = "Out";
    Add("merge-tool", 10, oTool);
}

// Texts for layout: an 11-byte header (flags, scale index, wrap width + 100,
// hit point, maximum length, shortening width), then UTF-8.
std::string FontLayoutSeed(std::uint8_t flags, std::uint8_t scale, unsigned wrap, int x, int y, std::uint8_t maxLen,
                           unsigned shortWidth, std::string const& text)
{
    // Stores the low 16 bits, lower byte first: 180 becomes B4 00. A negative coordinate converted
    // to unsigned keeps its two's complement form, so -1 would be FF FF.
    auto const Word = [](unsigned v) { return std::string{char(v & 0xFF), char((v >> 8) & 0xFF)}; };
    // Starts with a string, so the chars after it are appended and not added as numbers. The
    // fields take 1 + 1 + 2 + 2 + 2 + 1 + 2 bytes, which makes the 11 of the header.
    return std::string(1, char(flags)) + char(scale) + Word(wrap) + Word(unsigned(x)) + Word(unsigned(y)) +
           char(maxLen) + Word(shortWidth) + text;
}

void WriteFontLayoutSeeds()
{
    // The wrap argument is the stored value with the 100 already added. This one uses the highest
    // value its two bytes can hold, and the maximum length is the highest for its single byte.
    Write("xFontLayoutFuzz", "plain.bin", FontLayoutSeed(0, 0, 0xFFFF, 20, 5, 0xFF, 60, "Hello world"));
    // A stored wrap of 180 stands for a width of 80, far less than the text needs, and the text
    // has a line break of its own as well.
    Write("xFontLayoutFuzz", "wrapped.bin",
          FontLayoutSeed(4 | 0x30, 2, 180, 40, 30, 0xFF, 90,
                         "The moor was silent\nbut the lantern swung, and the door creaked open."));
    // Characters of two and three UTF-8 bytes, among them two Unicode spaces. The literal is split
    // before "ber" because b and e are hex digits and would otherwise be read as part of the
    // escape before them.
    Write("xFontLayoutFuzz", "accented.bin",
          FontLayoutSeed(2, 4, 160, 10, 40, 30, 50,
                         "\xC3\xA9t\xC3\xA9 d\xC3\xA9j\xC3\xA0 \xC3\xBC\xE2\x80\x82" "ber\xE2\x80\x89\xE4\xB8\xAD"));
    // Has a character of four UTF-8 bytes, a line break of two characters and a control character.
    // The stored wrap of 102 stands for a width of 2, narrower than ordinary text.
    Write("xFontLayoutFuzz", "name.bin",
          FontLayoutSeed(0, 3, 102, 0, 0, 8, 40, "Pl\xC3\xA4yer\xF0\x9F\x98\x80 ~\r\n\x01name"));
    Write("xFontLayoutFuzz", "failed.bin", FontLayoutSeed(1, 1, 130, 5, 5, 3, 10, "abc def"));
}

// Logic objects and the profile list: an object of each class of the
// target, with fields set where it has them, in both formats.
void WriteLogicObjectSeeds()
{
    // As in the navigation seeds, the position in this list is part of the input, so the list's
    // order must agree with the one the target uses.
    std::vector<xIMetaClass const*> const vClasses = xLogicObjectsFuzzClasses();
    for (std::size_t i = 0; i < vClasses.size(); ++i)
    {
        // Returns from the whole writer, so the classes after a missing one get no seeds either.
        if (!vClasses[i])
            return Fail("a logic-object class is not registered");
        void* const pMade = vClasses[i]->CreateObject();
        if (!pMade)
            return Fail(std::string("no object of ") + vClasses[i]->GetName().Sz());
        // pMade keeps the pointer as CreateObject gave it, because that one has to be handed to
        // DestroyObject later.
        xISerializable& rObject = *static_cast<xISerializable*>(pMade);
        // The casts pick out the classes that have something worth setting; for the others they
        // give null and the object keeps its defaults.
        if (xCCounterGo* const pCounter = dynamic_cast<xCCounterGo*>(&rObject))
            pCounter->m_iThreshold = 3;
        if (xCTimerGo* const pTimer = dynamic_cast<xCTimerGo*>(&rObject))
            pTimer->m_uLoopsCount = 2;
        if (xCGlobalScriptGo* const pScript = dynamic_cast<xCGlobalScriptGo*>(&rObject))
        {
            // Gives the script a named parameter that points at a target, so the file holds a
            // pointer parameter and a script reference and not an empty script.
            xCScriptParameterGoPtr* const pParam = new xCScriptParameterGoPtr("target"_xs);
            pParam->m_pValue.SetTargetName("Door"_xs);
            pScript->GrabScript().GrabParams().AddCopy(pParam);
            pScript->GrabScript().m_oScript = xCResourceRef("Scripts"_xs, "door.gm"_xs, nullptr);
        }
        // The profile list with a profile: the manager is stored as the list.
        xISerializable* pSaved = &rObject;
        // For this class the global manager is saved in place of the new object, after it has been
        // given a profile. The class index in the first byte stays that of the list entry.
        if (vClasses[i] == xCTRegisterClass<xCLocalGameInfo>::MetaClass())
        {
            g_oCLocalGameInfoManager.CreateDefaultProfile();
            pSaved = &g_oCLocalGameInfoManager;
        }
        std::string const sName = vClasses[i]->GetName().Sz();
        Write("xLogicObjectsFuzz", sName + ".xb", std::string(1, char(i << 1)) + SaveBinary(*pSaved));
        Write("xLogicObjectsFuzz", sName + ".xt", std::string(1, char((i << 1) | 1)) + SaveText(*pSaved));
        // Destroys the object made above, even when the global manager was the one saved.
        vClasses[i]->DestroyObject(pMade);
    }
}

// The physics objects that levels store: a class byte (as xPhysicsObjectsFuzz
// takes it), a format byte, then a default and a changed object of each.
void WritePhysicsObjectsSeeds()
{
    // The class byte comes first and then 0 for binary or 1 for text. The object is saved at the
    // moment of the call, so one object can be changed and passed again under another name.
    auto const Seed = [](char const* name, char classByte, xISerializable& object) {
        std::string const sHeader(1, classByte);
        Write("xPhysicsObjectsFuzz", std::string(name) + ".xb", sHeader + std::string(1, '\0') + SaveBinary(object));
        Write("xPhysicsObjectsFuzz", std::string(name) + ".xt", sHeader + std::string(1, '\1') + SaveText(object));
    };
    xCPhysicStaticBoxGo oBox;
    // Has to come before the fields are changed: it stores the default box, and the call after the
    // changes stores the same object as "static-box-off".
    Seed("static-box", 0, oBox);
    oBox.m_v3HalfExtent = xCVec3(2.0f, 0.5f, 3.0f);
    oBox.m_bActiveOnStart = false;
    oBox.m_oFilter = xCPhysicFilter(4, 0x00F0);
    Seed("static-box-off", 0, oBox);
    xCPhysicStaticExtentGo oExtent;
    Seed("extent-box", 1, oExtent);
    // Two numbers give the shape saved as a tube, and the single number further down the one saved
    // as a sphere. The same object takes one shape after the other, with a seed between the
    // changes.
    oExtent.SetExtent(xCExtentUnion(0.5f, 2.0f));
    Seed("extent-tube", 1, oExtent);
    oExtent.SetExtent(xCExtentUnion(3.0f));
    Seed("extent-sphere", 1, oExtent);
    xCPhysicDynamicBoxGo oDynamic;
    oDynamic.SetInitialPos(xCVec3(0.0f, 5.0f, 0.0f));
    oDynamic.m_fWeight = 20.0f;
    Seed("dynamic-box", 2, oDynamic);
    xCPhysicStaticBoxGoState oBoxState;
    Seed("box-state", 3, oBoxState);
    xCPhysicStaticExtentGoState oExtentState;
    oExtentState.m_bActive = true;
    Seed("extent-state", 4, oExtentState);
    xCPhysicCharacterGoCpt oCharacter;
    Seed("character", 5, oCharacter);
    // Flips the switch that the seed before it saved at its default, so both settings of the
    // character are covered.
    oCharacter.m_bUseBuiltInCharacter = false;
    Seed("character-capsule", 5, oCharacter);
}
} // namespace

// The animated mesh, the small engine objects, the texts, the engine light,
// the shadow and the flat-mesh settings, as their savers write them.
void WriteEngineObjectSeeds()
{
    // These go to xClassesFuzz in the same way as the names in WriteClassSeeds and have to be
    // creatable classes too. This function is not reached with --every-class, where the registry
    // supplies the names.
    for (char const* szName : {"xCAnimatedMeshGo", "xCAnimatedMeshGoState", "xCPosRotSolidGO", "xCDummyGo",
                               "xCGoCpt3dText", "xC3dTextGo", "xCEditionNoteGo", "xCLightGo", "xCGoCptShadow",
                               "xCArcMeshWithBorderSettings", "xCFlatCircleMeshSettings", "xCWidthColorMeshSettings"})
        WriteClassSeed(szName);
}

// Shader graphs: node files (first byte even) and a pixel graph of a file
// node wired between an input and an output (odd), as the saver writes it.
void WriteShaderGraphSeeds()
{
    // The port lines differ in upper and lower case, "two words" looks like a port line but has no
    // such keyword, and one line ends in "\r\n". The braces in the body refer to the ports by
    // name.
    Write("xShaderGraphFuzz", "node.shnode",
          std::string(1, '\0') + "// IN float a\n// in Float2 uv\n// OUT float4 c\n// two words\n"
                                  "{c} = float4({uv}, {a}, 1.0);\r\n// note\n");
    // The value passes from the graph's input u_a to the node's plug x, and from its plug y to the
    // graph's output outAlpha. The plugs have to exist first, since the connectors take them by
    // reference.
    xCPixelShaderFxGraph oGraph;
    xI2dGraphPlug& rIn = oGraph._AddInPlug(*new xC2dGraphPlugFloat(), "u_a"_xs);
    xI2dGraphPlug& rOut = oGraph._AddPlugOut(*new xC2dGraphPlugFloat(), "outAlpha"_xs);
    xCFile2dGraphNode* const pNode = new xCFile2dGraphNode();
    oGraph.AddNode(*pNode, "half"_xs);
    xI2dGraphPlug& rX = pNode->_AddInPlug(*new xC2dGraphPlugFloat(), "x"_xs);
    xI2dGraphPlug& rY = pNode->_AddPlugOut(*new xC2dGraphPlugFloat(), "y"_xs);
    oGraph.AddConnector(rIn, rX);
    oGraph.AddConnector(rY, rOut);
    Write("xShaderGraphFuzz", "graph.px.xt", std::string(1, '\1') + SaveText(oGraph));
}

// The graph panel: a clipboard text of two linked notes (first byte even)
// and the file the panel saves of them (odd).
void WriteGraphPanelSeeds()
{
    // The link goes from a float output to a bool input, so the graph also holds a connection
    // between two different plug types.
    xC2dGraph oGraph;
    xCNoteGraphNode* const pA = new xCNoteGraphNode();
    xCNoteGraphNode* const pB = new xCNoteGraphNode();
    oGraph.AddNode(*pA, "A"_xs);
    oGraph.AddNode(*pB, "B"_xs);
    xI2dGraphPlug& rOut = pA->_AddPlugOut(*new xC2dGraphPlugFloat(), "out"_xs);
    xI2dGraphPlug& rIn = pB->_AddInPlug(*new xC2dGraphPlugBool(), "in"_xs);
    oGraph.AddConnector(rOut, rIn);
    xC2dGraphPanel* const pPanel = new xC2dGraphPanel();
    // The graph is attached before nodes are selected. The first call then makes A the selection
    // and the second adds B, so both ends of the link are in the copied text.
    pPanel->AttachCurrentGraph(oGraph);
    pPanel->SetSelectedNode(*pA);
    pPanel->_AddToSelection(*pB);
    xCTString<char> sText;
    if (pPanel->CopySelectedToText(sText))
        Write("xGraphPanelFuzz", "clipboard.xt", std::string(1, '\0') + sText.Sz());
    else
        Fail("the graph panel copies nothing");
    // Lies in the corpus root and not in a target's folder, so it cannot be mistaken for a seed if
    // it is left behind. The root exists by now because earlier seeds made their folders below it.
    std::string const sPath = (std::filesystem::path(g_sCorpus) / "xGraphPanelFuzz.graph.tmp").string();
    if (pPanel->SaveGraphToFile(xCTStr<char>(sPath.c_str())))
    {
        std::ifstream oFile(sPath, std::ios::binary);
        Write("xGraphPanelFuzz", "graph.xt",
              std::string(1, '\1') + std::string(std::istreambuf_iterator<char>(oFile), std::istreambuf_iterator<char>()));
    }
    else
        Fail("the graph panel saves nothing");
    std::filesystem::remove(sPath);
    // The graph is a local of this function and the panel is on the heap, so the panel lets go of
    // the graph before it is deleted.
    pPanel->DetachCurrentGraph();
    delete pPanel;
}

// A short sine written by libsndfile in the given format, prefixed with the
// target's choice byte (bit 0 memory, 1 stream, 2 3-D).
void WriteSoundSeed(std::string const& name, int format, int channels, unsigned char how, sf_count_t frames = 400,
                    double amplitude = 0.5)
{
    // mkstemp replaces the X characters with the name it picked, so this has to be a writable
    // array and not a pointer to a literal.
    char acPath[] = "/tmp/xFuzzSeedsSound.XXXXXX";
    int const iFile = mkstemp(acPath);
    if (iFile < 0)
        return Fail("cannot make a temporary sound file");
    // The descriptor is not needed: mkstemp has reserved the name by creating the file, and
    // libsndfile opens it again by path.
    close(iFile);
    // Set to zero first; for writing, libsndfile needs the rate, the channel count and the format
    // from the caller.
    SF_INFO oInfo{};
    oInfo.samplerate = 8000;
    oInfo.channels = channels;
    oInfo.format = format;
    SNDFILE* pFile = sf_open(acPath, SFM_WRITE, &oInfo);
    if (!pFile)
        return Fail("libsndfile cannot write " + name);
    // Samples are interleaved, so 400 frames in two channels need 800 values.
    std::vector<float> vFrames(static_cast<size_t>(frames * channels));
    // The division gives the frame number, so the channels of a frame get the same value: with two
    // channels, samples 4 and 5 both belong to frame 2 and get amplitude * sin(0.6).
    for (size_t i = 0; i < vFrames.size(); ++i)
        vFrames[i] = float(amplitude * std::sin(double(i / size_t(channels)) * 0.3));
    // This call counts frames, not single values, so it takes frames and not the size of the
    // vector.
    sf_writef_float(pFile, vFrames.data(), frames);
    // Closing completes the file, including the sizes in its header, so it has to happen before
    // the bytes are read back.
    sf_close(pFile);
    std::ifstream oIn(acPath, std::ios::binary);
    // The extra parentheses around the first iterator keep the line from being parsed as the
    // declaration of a function.
    std::string const sBytes((std::istreambuf_iterator<char>(oIn)), std::istreambuf_iterator<char>());
    std::remove(acPath);
    Write("xFModSoundFuzz", name, std::string(1, char(how)) + sBytes);
}

void WriteSoundSeeds()
{
    WriteSoundSeed("pcm16.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 1, 0);
    // The choice byte is 6, a stream with 3-D sound. The calls around it use 0, 1 for memory and 2
    // for a stream.
    WriteSoundSeed("float-stereo-stream.wav", SF_FORMAT_WAV | SF_FORMAT_FLOAT, 2, 2 | 4);
    WriteSoundSeed("memory.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 2, 1);
    WriteSoundSeed("vorbis.ogg", SF_FORMAT_OGG | SF_FORMAT_VORBIS, 1, 1);
    WriteSoundSeed("vorbis-stream.ogg", SF_FORMAT_OGG | SF_FORMAT_VORBIS, 1, 2);
    // No container at all: after the choice byte come 64 equal bytes without any header.
    Write("xFModSoundFuzz", "raw", std::string(1, char(8 | 1 | 32)) + std::string(64, '\x10'));
    // Large declared sizes: 40 minutes of silence in a small FLAC file, and a
    // WAV whose data chunk claims 2 GiB.
    WriteSoundSeed("silence-40min.flac", SF_FORMAT_FLAC | SF_FORMAT_PCM_16, 1, 0, sf_count_t(8000) * 60 * 40, 0.0);
    char acPath[] = "/tmp/xFuzzSeedsSound.XXXXXX";
    int const iFile = mkstemp(acPath);
    if (iFile < 0)
        return Fail("cannot make a temporary sound file");
    close(iFile);
    SF_INFO oInfo{};
    oInfo.samplerate = 8000;
    oInfo.channels = 1;
    oInfo.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    // If the file cannot be opened for writing it stays empty, and the search for the data chunk
    // below reports that.
    if (SNDFILE* pFile = sf_open(acPath, SFM_WRITE, &oInfo))
    {
        std::vector<short> const vFrames(400, 1000);
        sf_writef_short(pFile, vFrames.data(), 400);
        sf_close(pFile);
    }
    std::ifstream oIn(acPath, std::ios::binary);
    std::string sBytes((std::istreambuf_iterator<char>(oIn)), std::istreambuf_iterator<char>());
    std::remove(acPath);
    // A WAV chunk is a four-character name, a four-byte size and then the content. The test makes
    // sure that the size field lies inside the file before it is overwritten.
    std::size_t const uData = sBytes.find("data");
    if (uData == std::string::npos || uData + 8 > sBytes.size())
        return Fail("the long WAV seed has no data chunk");
    // 0x7FFFFFF0 is 2147483632, 16 bytes short of 2 GiB, while the file really has 400 samples of
    // 2 bytes, 800 bytes. WAV stores its sizes with the lowest byte first and memcpy keeps the
    // host's order, so this needs a little-endian host.
    uint32_t const u32Claimed = 0x7FFFFFF0u;
    std::memcpy(&sBytes[uData + 4], &u32Claimed, 4);
    Write("xFModSoundFuzz", "wav-claims-2gib.wav", std::string(1, char(0)) + sBytes);
}

// Old animatics data for xClassesFuzz: a group of minor 0 (weights from its
// alternates), a plain group of 1.1 read as an external group, and an
// animatic under its old class name.
void WriteAnimaticSeeds()
{
    auto const Text = [](xISerializable& object) {
        xCMemoryTextStream oText;
        if (!xISerializable::SaveContentToTextStream(object, oText))
            Fail("an animatics seed does not save");
        return std::string(oText.GetContent().Sz(), oText.GetContent().GetLength());
    };
    // Takes the text by value and returns the changed copy, so one saved text can serve for
    // several old forms. It replaces the first match and does not mind further ones, unlike
    // ReplaceOnce.
    auto const Retag = [](std::string text, std::string const& from, std::string const& to) {
        std::size_t const uAt = text.find(from);
        if (uAt == std::string::npos)
            Fail("an animatics seed lacks " + from);
        else
            text.replace(uAt, from.size(), to);
        return text;
    };
    xCAnimaticsGroup oGroup;
    oGroup.AddAlternate()->m_fProbability = 2.0f;
    oGroup.AddAlternate()->m_fProbability = 3.0f;
    std::string const sGroup = Text(oGroup);
    // The minor is spelled out and not asked from the class. When the class moves on, the tag is
    // no longer found and the run fails, which is the sign that the edits below need another look.
    std::string const sGroupClass = "xCAnimaticsGroup[" + std::to_string(xCAnimaticsGroup::c_u32MetaClassId) + "](1.2)";
    // Cuts the last five characters, "(1.2)", so that another version can be put behind the name
    // and id.
    std::string const sOldGroup = sGroupClass.substr(0, sGroupClass.size() - 5);
    // Minor 0 had no weight list: it went after the blend-in, at the end of the group's block.
    std::string sMinor0 = Retag(sGroup, sGroupClass, sOldGroup + "(1.0)");
    // Finds the line of the blend-in duration and steps past its end. Everything from there to the
    // closing brace of the group is then removed, and the brace itself stays.
    std::size_t const uList = sMinor0.find('\n', sMinor0.find("m_fBlendInDuration=")) + 1;
    sMinor0.erase(uList, sMinor0.find("}\n", uList) - uList);
    Write("xClassesFuzz", "xCAnimaticsGroup-minor0.xt",
          xFuzzClasses::MakeInput(xCAnimaticsGroup::c_u32MetaClassId, xFuzzClasses::c_u8Text, sMinor0.data(),
                                  sMinor0.size()));
    // Starts again from the unedited text: the weight list stays and just the version changes. The
    // input names the external group's class id while the text inside says xCAnimaticsGroup.
    std::string const sLent = Retag(sGroup, sGroupClass, sOldGroup + "(1.1)");
    Write("xClassesFuzz", "xCExternalAnimaticsGroup-plain.xt",
          xFuzzClasses::MakeInput(xCExternalAnimaticsGroup::c_u32MetaClassId, xFuzzClasses::c_u8Text, sLent.data(),
                                  sLent.size()));
    xCAnimatic oAnimatic("Hero"_xs, "walk.xanm"_xs);
    // The bracket is part of the search, so a longer class name that starts in the same way does
    // not match. The id after it is left as it is.
    std::string const sOld = Retag(Text(oAnimatic), "xCAnimatic[", "xCAnimRefWithEvents[");
    Write("xClassesFuzz", "xCAnimRefWithEvents.xt",
          xFuzzClasses::MakeInput(xCAnimatic::c_u32MetaClassId, xFuzzClasses::c_u8Text, sOld.data(), sOld.size()));

    // The camera point bloc under its 1.1 name, and the bone-attach object
    // before its visibility switch (minor 0).
    xCCamAnimPointsCineBloc oPoints;
    // Spells out today's minor like the group above, so a newer version of the class makes the
    // replacement fail visibly. Name and minor are exchanged in one step, and the id is the same
    // in both.
    std::string const sPointsClass =
        "xCCamAnimPointsCineBloc[" + std::to_string(xCCamAnimPointsCineBloc::c_u32MetaClassId) + "](1.6)";
    std::string const sPoints =
        Retag(Text(oPoints), sPointsClass,
              "xCCineBlocCamAnimPoints[" + std::to_string(xCCamAnimPointsCineBloc::c_u32MetaClassId) + "](1.1)");
    Write("xClassesFuzz", "xCCineBlocCamAnimPoints-1.1.xt",
          xFuzzClasses::MakeInput(xCCamAnimPointsCineBloc::c_u32MetaClassId, xFuzzClasses::c_u8Text, sPoints.data(),
                                  sPoints.size()));
    xCBoneAttachGo oAttach;
    oAttach.m_oBoneAttach.m_pBoneOwner.SetTargetName("Body"_xs);
    oAttach.m_oBoneAttach.m_sBoneName = "Hand"_xs;
    oAttach.m_oBoneAttach.m_pAttached.SetTargetName("Prop"_xs);
    std::string const sAttachClass = "xCBoneAttachGo[" + std::to_string(xCBoneAttachGo::c_u32MetaClassId) + "](1.1)";
    std::string sAttach = Retag(Text(oAttach), sAttachClass, sAttachClass.substr(0, sAttachClass.size() - 5) + "(1.0)");
    std::size_t const uSync = sAttach.find("m_bSyncVisibility=");
    if (uSync == std::string::npos)
        Fail("the bone-attach seed lacks its visibility switch");
    sAttach.erase(uSync, sAttach.find('\n', uSync) + 1 - uSync);
    Write("xClassesFuzz", "xCBoneAttachGo-minor0.xt",
          xFuzzClasses::MakeInput(xCBoneAttachGo::c_u32MetaClassId, xFuzzClasses::c_u8Text, sAttach.data(),
                                  sAttach.size()));
}

// The steering-angle settings at minors 0 and 1 and the velocity-obstacle
// settings at minors 2 to 8, written field by field as those minors stored
// them (unnamed fields where they kept a value that is now dropped).
void WriteSteeringSeeds()
{
    // Builds the whole file as text, with a class table of two entries and one object of class C0,
    // because no object of today is saved at these minors. The lines come from the caller and are
    // written in the given order.
    auto const Seed = [](char const* name, xUInt32 id, unsigned minor, std::vector<std::string> const& lines) {
        std::string const sClass = std::string(name) + "[" + std::to_string(id) + "](1." + std::to_string(minor) + ")";
        std::string sText = "//XPROJECT xCTextSaver\n//V1.12\n//FLAGS=0\n*Classes=2\n*Class0=" + sClass +
                            "<[1941868]\n*Class1=xISerializable[1941868](1.0)\n*Objects=0\nObject=C0\n{\n";
        for (std::string const& rLine : lines)
            sText += rLine + "\n";
        sText += "}\n";
        Write("xClassesFuzz", std::string(name) + "-minor" + std::to_string(minor) + ".xt",
              xFuzzClasses::MakeInput(id, xFuzzClasses::c_u8Text, sText.data(), sText.size()));
    };
    // The two minors have the same fields and differ here in the steering ratio, 80 at minor 0 and
    // 50 at minor 1.
    for (unsigned m = 0; m < 2; ++m)
        Seed("xCSteeringAngleSettings", xCSteeringAngleSettings::c_u32MetaClassId, m,
             {"f|m_fMaxSpeed=3.14159274", "f|m_fMaxAcc=628.318481", "f|m_fBrakeDist=1.57079637",
              "f|m_fSteeringRatio=" + std::string(m == 0 ? "80" : "50")});
    // The conditions follow the order of the fields in the file, so the pushes must not be
    // rearranged. Minor 2 comes to one line, minor 3 to four, minor 4 to six, and minor 8 to nine.
    for (unsigned m = 2; m < 9; ++m)
    {
        std::vector<std::string> vLines;
        if (m == 2 || m == 3)
            vLines.push_back("f|=1");
        if (m > 6)
            vLines.push_back("f|m_fPenetrationWeight=20");
        if (m > 2)
            vLines.insert(vLines.end(), {"f|m_fTOIWeight=2.5", "f|m_fSideWeight=0.75", "f|m_fDVelWeight=2"});
        if (m > 5)
            vLines.push_back("f|m_fDCurVelWeight=1");
        if (m > 7)
            vLines.push_back("f|m_fDNormVelWeight=0");
        // Minor 4 has an unnamed flag at the place where the later minors have m_fBiasRatio, so
        // the number of lines in this part is the same from minor 4 on.
        if (m > 3)
            vLines.insert(vLines.end(), {"u|m_uCellSideCount=7", m > 4 ? "f|m_fBiasRatio=0.7" : "b|=1",
                                         "u|m_uAdaptiveIteration=3"});
        Seed("xCRVOSettings", xCRVOSettings::c_u32MetaClassId, m, vLines);
    }
}

// The sample and test objects at their older minors, the forms their tests load.
void WriteSampleSeeds()
{
    for (xSSamplesOldForm const& rForm : xMakeSamplesOldForms())
    {
        // An empty text means that the old form could not be made. It is reported and passed over,
        // so the remaining forms still get their seeds.
        if (rForm.m_sText.empty())
        {
            Fail(rForm.m_sClass + " has no form at minor " + std::to_string(rForm.m_uMinor));
            continue;
        }
        Write("xClassesFuzz", rForm.m_sClass + "-minor" + std::to_string(rForm.m_uMinor) + ".xt",
              xFuzzClasses::MakeInput(rForm.m_u32ClassId, xFuzzClasses::c_u8Text, rForm.m_sText.data(),
                                      rForm.m_sText.size()));
    }
}

// A default object of each class in both forms for one class target (a form
// over the seed size is left to the fuzzer to reach).
void WriteDefaultObjectSeeds(char const* target, std::initializer_list<xIMetaClass*> classes)
{
    // A braced list of classes at the call selects this overload over the one that takes a vector.
    // The classes have to be creatable, since the new object is saved straight away.
    for (xIMetaClass* pMeta : classes)
    {
        xISerializable* const pObject = static_cast<xISerializable*>(pMeta->CreateObject());
        xCMemoryBinaryStream oBinary;
        xCMemoryTextStream oText;
        if (!xISerializable::SaveContentToBinaryStream(*pObject, oBinary) ||
            !xISerializable::SaveContentToTextStream(*pObject, oText))
            Fail(std::string("cannot save ") + pMeta->GetName().Sz());
        std::string const sName = pMeta->GetName().Sz();
        std::string const sBinary = xFuzzClasses::MakeInput(pMeta->GetId(), 0, oBinary.GetContent().GetData(),
                                                            oBinary.GetContent().GetCount());
        std::string const sText = xFuzzClasses::MakeInput(pMeta->GetId(), xFuzzClasses::c_u8Text,
                                                          oText.GetContent().Sz(), oText.GetContent().GetLength());
        // Tested here so that Write does not report it as a failure. The two forms are judged
        // separately, so a class can end up with just its binary seed when its text is too long.
        if (sBinary.size() <= c_uMaxSeed)
            Write(target, sName + ".xb", sBinary);
        if (sText.size() <= c_uMaxSeed)
            Write(target, sName + ".xt", sText);
        pMeta->DestroyObject(pObject);
    }
}

// A hero that saves himself as data of an old minor held him; the saver
// still names today's minor in the class table, which the caller mends.
class xCKmHeroAtMinor : public xCKmHeroGo
{
public:
    explicit xCKmHeroAtMinor(unsigned minor) : m_uMinor(minor) {}
    // Answers with the real hero class, so the saved file names xCKmHeroGo and its id, which a
    // loader can find, and not this helper.
    xIMetaClass* GetMetaClass() const override { return xCTRegisterClass<xCKmHeroGo>::MetaClass(); }
    // Replaces the current field list with the one of m_uMinor. The field data and the class table
    // therefore disagree until the caller has patched the minor in the saved bytes.
    bool Serialize(xISerializer& serializer) override
    {
        return xKmHeroOldForms::WriteHeroAtMinor(serializer, *this, m_uMinor, xKmHeroOldForms::eOwnAnimLogic);
    }

private:
    unsigned m_uMinor;
};

// The hero's settings at the old minors his settings test loads, in both
// formats, each checked to load before it is written.
void WriteHeroOldMinorSeeds()
{
    // The hero's forms are past the usual seed size: these few may be.
    constexpr std::size_t c_uMaxHeroSeed = 8 * c_uMaxSeed;
    // The saver writes this version into the class table, so it is the one to search for when the
    // old minor is put in.
    xCVersion const oNow = xCTRegisterClass<xCKmHeroGo>::MetaClass()->GetVersion();
    // The same layout of a class entry as for the leaf: length, name, id, major. The 10 is the
    // length of "xCKmHeroGo". The minor is left off so that the current and the old one can each
    // be added.
    std::string const sBinaryClass = U32(10) + "xCKmHeroGo" + U32(xCKmHeroGo::c_u32MetaClassId) + U32(oNow.GetMajor());
    std::string const sTextClass =
        "xCKmHeroGo[" + std::to_string(xCKmHeroGo::c_u32MetaClassId) + "](" + std::to_string(oNow.GetMajor()) + ".";
    // Each minor is handled for itself: one that fails is reported and skipped, and the others are
    // still written.
    for (unsigned uMinor : {16u, 26u, 35u, 42u, 56u, 69u})
    {
        std::string const sName = "xCKmHeroGo-minor" + std::to_string(uMinor);
        xCKmHeroAtMinor oHero(uMinor);
        // A marker for the check below. 1.25 has an exact binary value, so it can be compared with
        // != after passing through either format.
        oHero.m_fForwardSpeed = 1.25f;
        std::string sBinary = SaveBinary(oHero);
        std::string sText = SaveText(oHero);
        // The closing bracket belongs to the text pattern, so the whole minor has to match and not
        // just its first digits.
        if (!ReplaceOnce(sBinary, sBinaryClass + U32(oNow.GetMinor()), sBinaryClass + U32(uMinor)) ||
            !ReplaceOnce(sText, sTextClass + std::to_string(oNow.GetMinor()) + ")",
                         sTextClass + std::to_string(uMinor) + ")"))
        {
            Fail(sName + ": the hero's class is not in its file");
            continue;
        }
        // Two plain heroes, one for each format, so that a value read by one loader cannot hide a
        // failure of the other.
        xCKmHeroGo oFromBinary;
        xCKmHeroGo oFromText;
        xCMemoryBinaryStream oBinary;
        oBinary.Write(sBinary.data(), unsigned(sBinary.size()));
        xCMemoryTextStream oText;
        oText.WriteLine(xCTStr<char>(sText.data(), unsigned(sText.size())));
        // The speed is compared as well as the result of loading: a reader that took the fields in
        // the wrong order could still return true but would not give 1.25 back.
        if (!xISerializable::LoadContentFromBinaryStream(oFromBinary, oBinary) ||
            !xISerializable::LoadContentFromTextStream(oFromText, oText) || oFromBinary.m_fForwardSpeed != 1.25f ||
            oFromText.m_fForwardSpeed != 1.25f)
        {
            Fail(sName + " does not load");
            continue;
        }
        std::string const sBinarySeed =
            xFuzzClasses::MakeInput(xCKmHeroGo::c_u32MetaClassId, 0, sBinary.data(), sBinary.size());
        std::string const sTextSeed =
            xFuzzClasses::MakeInput(xCKmHeroGo::c_u32MetaClassId, xFuzzClasses::c_u8Text, sText.data(), sText.size());
        // Goes around Write to use the larger limit of 8 * 4096 = 32768 bytes. Beyond that it is a
        // failure here too.
        WriteUpTo(c_uMaxHeroSeed, "xKmHeroFuzz", sName + ".xb", sBinarySeed);
        WriteUpTo(c_uMaxHeroSeed, "xKmHeroFuzz", sName + ".xt", sTextSeed);
    }
}

// The hero target's four classes and the sanity vector's holder.
void WriteHeroSeeds()
{
    // The old minors are written under the larger limit, while the default objects below follow
    // the usual one and lose a form that is too long.
    WriteHeroOldMinorSeeds();
    WriteDefaultObjectSeeds("xKmHeroFuzz",
                            {xCTRegisterClass<xCKmHeroGo>::MetaClass(), xCTRegisterClass<xCGoStateKmHero>::MetaClass(),
                             xCTRegisterClass<xCKmHeroAnimLogic>::MetaClass(),
                             xCTRegisterClass<xCKmHeroAnimProbaGo>::MetaClass(),
                             xCTRegisterClass<xCKmSanityVecFuzzHolder>::MetaClass()});
}

// The ghost target's six classes.
void WriteGhostSeeds()
{
    WriteDefaultObjectSeeds("xKmGhostFuzz",
                            {xCTRegisterClass<xCKmGhostGo>::MetaClass(), xCTRegisterClass<xCKmGhostSettingsGo>::MetaClass(),
                             xCTRegisterClass<xCKmGhostWaypoint>::MetaClass(),
                             xCTRegisterClass<xCKmGhostWaypointGo>::MetaClass(),
                             xCTRegisterClass<xCKmGhostPathGo>::MetaClass(),
                             xCTRegisterClass<xCKmGhostGoState>::MetaClass()});
}

// Returns 0 when the seeds were written, 1 when at least one failed, and 2 for wrong arguments.
// The writers do not depend on each other's seeds, so their order is mostly free.
int main(int argc, char** argv)
{
    bool const bEveryClass = argc == 3 && std::string(argv[1]) == "--every-class";
    if (argc != 2 && !bEveryClass)
    {
        std::fprintf(stderr, "usage: xFuzzSeeds [--every-class] CORPUS_FOLDER\n");
        return 2;
    }
    // The folder is the last argument in both forms of the call.
    g_sCorpus = argv[argc - 1];
    // Has to come before the writers, which find, create and name classes through the reflection
    // data.
    xStartReflectionForTests();
    WriteClassSeeds(bEveryClass);
    // With --every-class the default objects are the whole output; the hand-made seeds of the
    // other targets belong to the normal run.
    if (bEveryClass)
        return g_bFailed ? 1 : 0;
    WriteLauncherSeeds();
    WriteResourceSeeds();
    WriteXbSeeds();
    WriteXtSeeds();
    WriteMeshSeeds();
    WriteZipSeeds();
    WriteGeometrySeeds();
    WriteAnimationSeeds();
    WriteFontSeeds();
    WriteMaterialSeeds();
    WriteTextureSeeds();
    WriteGlslSeeds();
    WriteCollisionMeshSeeds();
    WriteNavMeshSeeds();
    WriteSaveSeeds();
    WritePlayerFileSeeds();
    WriteLevelLogicSeeds();
    WriteCinematicSeeds();
    WriteSteeringSeeds();
    WriteSampleSeeds();
    WriteHeroSeeds();
    WriteGhostSeeds();
    WriteLayoutSeeds();
    WriteLayoutLevelSeeds();
    WriteDockLayoutSeeds();
    WriteSpherePhysicsSeeds();
    WriteFontLayoutSeeds();
    WriteLogicObjectSeeds();
    WritePhysicsObjectsSeeds();
    WriteNavigationObjectSeeds();
    // This list comes from the target's own header, so a class added there gets its seeds without
    // a change here.
    WriteDefaultObjectSeeds("xHeroFuzz", xHeroFuzzClasses::GetClasses());
    WriteDefaultObjectSeeds("xKmLightFuzz", xKmLightFuzzClasses::GetClasses());
    // The settings are left out: their text form is past a seed's size.
    WriteDefaultObjectSeeds("xKmDoorFuzz", {xCTRegisterClass<xCKmDoorGo>::MetaClass(),
                                            xCTRegisterClass<xCKmDoorGoState>::MetaClass()});
    WriteDefaultObjectSeeds("xKmTouchFuzz", xKmTouchFuzzClasses::GetClasses());
    WriteDefaultObjectSeeds("xKmCameraJournalFuzz", xKmCameraJournalFuzzClasses::GetClasses());
    // The braced list selects the overload that skips a form above the seed size, so a missing .xt
    // file for one of these classes is not an error.
    WriteDefaultObjectSeeds("xKmApparitionFuzz", {xCTRegisterClass<xCKmOccluderGo>::MetaClass(),
                                                  xCTRegisterClass<xCKmGirlGoState>::MetaClass(),
                                                  xCTRegisterClass<xCKmHandsGo>::MetaClass(),
                                                  xCTRegisterClass<xCKmHandsGoState>::MetaClass()});
    WriteDefaultObjectSeeds("xKmActionFuzz", {xCTRegisterClass<xCKmActionZoneGo>::MetaClass(),
                                              xCTRegisterClass<xCKmActionZoneGoState>::MetaClass(),
                                              xCTRegisterClass<xCKmPickupGoState>::MetaClass(),
                                              xCTRegisterClass<xCKmSaveSettingsGo>::MetaClass()});
    WriteEngineObjectSeeds();
    WriteShaderGraphSeeds();
    WriteGraphPanelSeeds();
    WriteSoundSeeds();
    WriteAnimaticSeeds();
    // These writers are in a header of their own and get the two functions of this file, so their
    // seeds follow the same folder, size limit and failure flag.
    xKmPanelsFuzzSeeds::Write(Write, Fail);
    // The level props at their old forms.
    xKmPropsFuzzSeeds::Write(Write, Fail);
    // The controls screen's binding rules, a seed each.
    xKmControlsFuzzSeeds::Write(Write);
    // Reached even after failures, so one run reports every failure that did not end it early.
    return g_bFailed ? 1 : 0;
}
