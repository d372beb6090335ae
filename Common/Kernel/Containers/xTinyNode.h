// "Tiny node" containers: a singly linked list base and a red-black tree base
// whose links live inside the objects, so joining or leaving allocates nothing.
#pragma once

#include "Common/Kernel/xTypes/xTypes.h"

// A list node. Its next is null for the last node and all ones when the node
// is in no list.
class xCTinyNodeBase
{
public:
    // The next of a node that belongs to no list: every bit set, never dereferenced.
    static xCTinyNodeBase* _GetNotInList() { return reinterpret_cast<xCTinyNodeBase*>(~xUIntPtr(0)); }

    xCTinyNodeBase() : m_pNext(_GetNotInList()) {}
    // A copy of an object joins no list.
    xCTinyNodeBase(xCTinyNodeBase const&) : m_pNext(_GetNotInList()) {}
    xCTinyNodeBase& operator=(xCTinyNodeBase const&) { return *this; }

    bool IsInList() const { return m_pNext != _GetNotInList(); }

    xCTinyNodeBase* m_pNext;
};

// A list node of its own kind: an object with several of them (each of
// another T) is in several tiny lists at once.
template <class T>
class xCTTinyNode : public xCTinyNodeBase
{
public:
    // The node's next as a T; only while the node is in a list.
    static T* _FromNode(xCTinyNodeBase* node) { return static_cast<T*>(static_cast<xCTTinyNode*>(node)); }
    static xCTinyNodeBase& _ToNode(T& object) { return static_cast<xCTTinyNode&>(object); }
};

// A singly linked list of tiny nodes: first, null when empty.
class xCTinyNodeListBase
{
public:
    xCTinyNodeListBase() : m_pFirst(nullptr) {}
    xCTinyNodeListBase(xCTinyNodeListBase const&) = delete;
    xCTinyNodeListBase& operator=(xCTinyNodeListBase const&) = delete;

    bool IsEmpty() const { return m_pFirst == nullptr; }
    xCTinyNodeBase* GetFirst() const { return m_pFirst; }

    void AddFirst(xCTinyNodeBase& node);
    // The node must be in this list; it leaves marked as in no list.
    void Remove(xCTinyNodeBase& node);
    // The same for a node that may be in no list or in another: false, and
    // nothing changed, when it is not in this one.
    bool TryRemove(xCTinyNodeBase& node);
    // Empties the list; every node leaves marked as in no list.
    void RemoveAll();
    // The list must not be empty.
    xCTinyNodeBase* RemoveLast();
    // Move every node, in order, in front of the other's first or after its
    // last; this list becomes empty.
    void TransferToFirst(xCTinyNodeListBase& other);
    void TransferToLast(xCTinyNodeListBase& other);
    // Orders the nodes by address, ascending, or descending when asked.
    void SortMlc(bool descending);

    xCTinyNodeBase* m_pFirst;
};

// A tree node. The tree's header is a node too, the only one with the nil
// marker set; it is the nil leaf under every node.
class xCTinyNodeRbTreeNodeBase
{
public:
    static constexpr xUInt8 c_uRed = 0;
    static constexpr xUInt8 c_uBlack = 1;

    xCTinyNodeRbTreeNodeBase()
        : m_bNil(false), m_uColor(c_uRed), m_pLeft(nullptr), m_pRight(nullptr), m_pParent(nullptr)
    {
    }
    // A copy of an object is in no tree.
    xCTinyNodeRbTreeNodeBase(xCTinyNodeRbTreeNodeBase const&) : xCTinyNodeRbTreeNodeBase() {}
    xCTinyNodeRbTreeNodeBase& operator=(xCTinyNodeRbTreeNodeBase const&) { return *this; }

    // In-order successor and predecessor, without end tests: past either end
    // they give the tree's header.
    xCTinyNodeRbTreeNodeBase* _GetNext() const;
    xCTinyNodeRbTreeNodeBase* _GetPrev() const;
    // The number of nodes in this subtree (0 for the header).
    unsigned _CountNodes() const;

    bool m_bNil;
    xUInt8 m_uColor;
    xCTinyNodeRbTreeNodeBase* m_pLeft;
    xCTinyNodeRbTreeNodeBase* m_pRight;
    xCTinyNodeRbTreeNodeBase* m_pParent;
};

// Where a new node goes: under the parent, as its left or right child.
// The parent is ignored when the tree is empty.
class _xCInsertionBase
{
public:
    _xCInsertionBase(xCTinyNodeRbTreeNodeBase* parent, bool left) : m_pParent(parent), m_bLeft(left) {}

    xCTinyNodeRbTreeNodeBase* m_pParent;
    bool m_bLeft;
};

// The tree base. Its header holds the leftmost node (left), the rightmost
// (right) and the root (parent); all three are the header when empty.
class xCTinyNodeRbTreeBase
{
public:
    using xCNode = xCTinyNodeRbTreeNodeBase;

    // What _GetNext gives after the rightmost node: every bit set.
    static xCNode* _GetEnd() { return reinterpret_cast<xCNode*>(~xUIntPtr(0)); }

    xCTinyNodeRbTreeBase();
    xCTinyNodeRbTreeBase(xCTinyNodeRbTreeBase const&) = delete;
    xCTinyNodeRbTreeBase& operator=(xCTinyNodeRbTreeBase const&) = delete;

    bool IsEmpty() const { return m_oHeader.m_pParent == &m_oHeader; }
    // Null when the tree is empty.
    xCNode* GetRoot() const { return _OrNull(m_oHeader.m_pParent); }
    xCNode* GetLeftmost() const { return _OrNull(m_oHeader.m_pLeft); }
    xCNode* GetRightmost() const { return _OrNull(m_oHeader.m_pRight); }

    // Links the node as a red leaf at the position, then restores the balance.
    void _Insert(xCNode& node, _xCInsertionBase const& insertion);
    // Unlinks the node and restores the balance; its links become null.
    void _Remove(xCNode& node);
    void _RotateLeft(xCNode& node);
    void _RotateRight(xCNode& node);

    // In-order successor (the end marker after the rightmost) and predecessor
    // (null before the leftmost).
    xCNode* _GetNext(xCNode const& node) const;
    xCNode* _GetPrev(xCNode const& node) const;

private:
    xCNode* _OrNull(xCNode* node) const { return node->m_bNil ? nullptr : node; }
    xCNode*& _Root() { return m_oHeader.m_pParent; }
    xCNode*& _Leftmost() { return m_oHeader.m_pLeft; }
    xCNode*& _Rightmost() { return m_oHeader.m_pRight; }
    void _RepairAfterInsert(xCNode* node);
    void _RepairAfterRemove(xCNode* node, xCNode* parent);

    xCNode m_oHeader;
};
