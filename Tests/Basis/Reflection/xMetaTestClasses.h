// Reflected classes of the reflection tests, registered from three units in
// an order that puts derived classes before their bases: shapes (polymorphic,
// with an abstract branch), a value vector, a base and derived pair sharing
// member id 7, a tree of value classes, a class for the label pass, and two
// classes that claim one class id.
#pragma once

#include "Common/Basis/Reflection/xMetaClass.h"
#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Basis/Reflection/xPointerMetaType.h"
#include "Tests/Support/xStartReflection.h"

#include <string>
#include <vector>

class xCMetaTypeFullId;

// What the static constructors saw, in the order they ran.
extern std::vector<std::string> g_vTestStaticConstructorLog;
extern bool g_bTestCategoryEmptyAtEveryStart;
extern bool g_bTestClassesBuiltAtStaticConstructors;
extern bool g_bTestFinalNamesBuiltAtStaticConstructors;
extern int g_iTestCircleStaticConstructorRuns;

// Records the class and the current category, then changes the category.
void _xTestEnterStaticConstructor(char const* name);

// The registered member ids.
enum : xUInt32
{
    c_u32TestShapeX = 1,
    c_u32TestCircleRadius = 2,
    c_u32TestCircleDiameter = 3,
    c_u32TestRingInner = 4,
    c_u32TestSquareScale = 5,
    c_u32TestShared = 7,
    c_u32TestDerivedMethod = 8,
    c_u32TestDerivedAdapter = 9,
    c_u32TestVecX = 10,
    c_u32TestVecY = 11,
    c_u32TestVecZ = 12,
};

class xCTestShape
{
    xMETA_CLASS(xCTestShape, xCNullClass, 70001);

public:
    virtual ~xCTestShape() {}
    virtual float GetArea() const = 0;
    static void StaticConstructor(xCMetaClass& meta);

    float m_fX = 0.0f;
};

class xCTestCircle : public xCTestShape
{
    xMETA_CLASS(xCTestCircle, xCTestShape, 70002);

public:
    float GetArea() const override { return 3.0f * m_fRadius * m_fRadius; }
    static void StaticConstructor(xCMetaClass& meta);

    float m_fRadius = 1.0f;
};

class xCTestRing : public xCTestCircle
{
    xMETA_CLASS(xCTestRing, xCTestCircle, 70003);

public:
    static void StaticConstructor(xCMetaClass& meta);

    float m_fInner = 0.5f;
};

// Abstract by declaration: it has no pure virtual function of its own left.
class xCTestPolygon : public xCTestShape
{
    xMETA_ABSTRACT_CLASS(xCTestPolygon, xCTestShape, 70004);

public:
    float GetArea() const override { return 0.0f; }

    int m_iCorners = 0;
};

class xCTestTriangle : public xCTestPolygon
{
    xMETA_CLASS(xCTestTriangle, xCTestPolygon, 70005);
};

class xCTestSquare : public xCTestPolygon
{
    xMETA_CLASS(xCTestSquare, xCTestPolygon, 70006);

public:
    static void StaticConstructor(xCMetaClass& meta);
};

class xCTestVec
{
    xMETA_CLASS(xCTestVec, xCNullClass, 70010);

public:
    static void StaticConstructor(xCMetaClass& meta);

    float m_fX = 0.0f;
    float m_fY = 0.0f;
    float m_fZ = 0.0f;
    int m_iUnreflected = 0;
};

class xCTestBase
{
    xMETA_CLASS(xCTestBase, xCNullClass, 70020);

public:
    static void StaticConstructor(xCMetaClass& meta);

    int m_iValue = 0;
};

class xCTestDerived : public xCTestBase
{
    xMETA_CLASS(xCTestDerived, xCTestBase, 70021);

public:
    static void StaticConstructor(xCMetaClass& meta);
};

class xCTestNode
{
    xMETA_CLASS(xCTestNode, xCNullClass, 70030);
};

class xCTestLeaf : public xCTestNode
{
    xMETA_CLASS(xCTestLeaf, xCTestNode, 70031);
};

class xCTestBranch : public xCTestNode
{
    xMETA_CLASS(xCTestBranch, xCTestNode, 70032);
};

class xCTestTwig : public xCTestBranch
{
    xMETA_CLASS(xCTestTwig, xCTestBranch, 70033);
};

class xCTestLabels
{
    xMETA_CLASS(xCTestLabels, xCNullClass, 70040);

public:
    static void StaticConstructor(xCMetaClass& meta);

    int m_oEvent = 0;
    int m_sInstanceIdentifier = 0;
    bool m_b3d = false;
    bool m_bUpdate3d = false;
    float m_fSpeed = 0.0f;
};

// Two classes given one class id: only the first is queued.
class xCTestClashFirst
{
    xMETA_CLASS(xCTestClashFirst, xCNullClass, 70070);

public:
    int m_iFirst = 0;
};

class xCTestClashSecond
{
    xMETA_CLASS(xCTestClashSecond, xCNullClass, 70070);

public:
    double m_dSecond = 0.0;
    double m_dMore = 0.0;
};

class xCTestClashChild : public xCTestClashSecond
{
    xMETA_CLASS(xCTestClashChild, xCTestClashSecond, 70071);
};

// A class template instance as the container classes register them: its
// identity is composed (70060, then the pointer's entries) and its final name
// is built from its pointer type once every class exists.
class xCTestPointerListMetaClass : public xCMetaClass
{
public:
    static constexpr xUInt32 c_u32ListId = 70060;

    explicit xCTestPointerListMetaClass(xIMetaClass const& element);

    void AppendId(xCMetaTypeFullId& fullId) const override;
    void BuildFinalName() override;

    xCPointerMetaType const& GetElementType() const { return m_oElementType; }

private:
    xCPointerMetaType m_oElementType;
};
