// Walks a position along a request's found path: a segment cursor moved by
// distances, with corner-rounded positions and directions. The follower
// neither owns nor changes the request; after a new search it must be
// initialised again.
#pragma once

#include "Common/Math/Values/xVec3.h"
#include "Common/Kernel/xTypes/xTypes.h"

class xCDetourRequest;

class xCDetourPathFollow
{
public:
    xCDetourPathFollow() = default;

    void Clear();
    void Initialize(xCDetourRequest const& request);
    void MoveBackToStart();
    bool HasFoundPath() const;
    void Move(float distance);
    xCVec3 ComputePosition(float radius);
    xCVec3 ComputeTangent(float radius) const;
    xCVec3 PredictPosition(float distance, float radius) const;
    xCVec3 GetStartPosition() const;
    xCVec3 GetEndPosition() const;
    bool IsAtStart() const;
    bool IsAtEnd() const;
    bool IsCurrentSegmentAnOffmeshLink() const;
    float _GetSegmentLength(unsigned k) const;

    xCDetourRequest const* GetRequest() const { return m_pRequest; }
    int GetSegmentIndex() const { return m_iSegment; }
    float GetSegmentLength() const { return m_fLength; }
    float GetSegmentOffset() const { return m_fOffset; }

    xCDetourRequest const* m_pRequest = nullptr;
    float m_fLength = -1.0f;
    float m_fOffset = -1.0f;
    xInt32 m_iSegment = -1;
};
