// The cinematic as its blocs see it: the scene and the level whose objects
// the blocs' object references name. The time line and its player drive the
// blocs through their entry points.
#pragma once

class xCGameLevel;
class xCGameScene;

class xCCinematic
{
public:
    xCCinematic() = default;
    xCCinematic(xCCinematic const&) = delete;
    xCCinematic& operator=(xCCinematic const&) = delete;

    xCGameScene* m_pScene = nullptr;
    xCGameLevel* m_pLevel = nullptr;
};
