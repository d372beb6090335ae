// What the hero asks of the inventory item that counts his matches: the
// item class derives from this face, so the hero needs nothing else of the
// inventory.
#pragma once

class xIKmMatchesItem
{
public:
    virtual ~xIKmMatchesItem() = default;
    virtual unsigned GetCurrentCount() const = 0;
    virtual unsigned GetMaxCount() const = 0;
    virtual void SetMaxCount(unsigned count) = 0;
    // Capped at the maximum.
    virtual void SetCount(unsigned count) = 0;
    // The highest count and the total gained follow; no sound, no statistic.
    virtual void SetCurrentHaveCount(unsigned count) = 0;
    // Capped at the maximum, with the gain sound and the profile's counting.
    virtual void GainCount(unsigned count) = 0;
    // Starts the loss sound.
    virtual void PlayLossSound() = 0;
    virtual bool IsHidden() const = 0;
    virtual void SetHidden(bool hidden) = 0;
    virtual void SetHideWhenEmpty(bool hide) = 0;
};
