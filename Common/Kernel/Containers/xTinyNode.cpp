// The tiny-node list operations and the red-black balancing of the tree base.
#include "Common/Kernel/Containers/xTinyNode.h"

namespace
{

// Tells whether a goes before b in address order. Two distinct nodes have distinct addresses, so
// ties do not arise between the nodes of one chain.
bool IsBefore(xCTinyNodeBase const* a, xCTinyNodeBase const* b, bool descending)
{
    // The addresses are compared as integers, because < on pointers to unrelated objects has no
    // specified result.
    xUIntPtr const uA = reinterpret_cast<xUIntPtr>(a);
    xUIntPtr const uB = reinterpret_cast<xUIntPtr>(b);
    return descending ? uA > uB : uA < uB;
}

// Merge sort of a null-terminated chain by node address.
xCTinyNodeBase* SortByAddress(xCTinyNodeBase* first, bool descending)
{
    // An empty chain or a single node is already sorted; this also ends the recursion.
    if (!first || !first->m_pNext)
        return first;

    // pFast moves two nodes for each one of pSlow, so pSlow stops at the end of the first half.
    // With five nodes it stops at the third, giving halves of three and two.
    xCTinyNodeBase* pSlow = first;
    xCTinyNodeBase* pFast = first->m_pNext;
    while (pFast && pFast->m_pNext)
    {
        pSlow = pSlow->m_pNext;
        pFast = pFast->m_pNext->m_pNext;
    }
    xCTinyNodeBase* pA = pSlow->m_pNext;
    // The first half needs its own null end before it is sorted, or the recursion would run on
    // into the second half.
    pSlow->m_pNext = nullptr;
    xCTinyNodeBase* pB = SortByAddress(pA, descending);
    pA = SortByAddress(first, descending);

    xCTinyNodeBase* pResult = nullptr;
    // ppTail addresses the link that receives the next node, at first pResult itself, so the first
    // node needs no special case.
    xCTinyNodeBase** ppTail = &pResult;
    while (pA && pB)
    {
        // A reference to the chosen cursor, so that the steps below advance whichever half
        // supplied the node.
        xCTinyNodeBase*& rTaken = IsBefore(pB, pA, descending) ? pB : pA;
        *ppTail = rTaken;
        ppTail = &rTaken->m_pNext;
        rTaken = rTaken->m_pNext;
    }
    *ppTail = pA ? pA : pB;
    return pResult;
}

// Missing children are represented by the header, whose m_bNil is set, and they count as black
// like the leaves of a red-black tree.
bool IsBlack(xCTinyNodeRbTreeNodeBase const* node)
{
    return node->m_bNil || node->m_uColor == xCTinyNodeRbTreeNodeBase::c_uBlack;
}

// The node must be a real one. The descent ends at the first node whose left link leads to the
// header, never at a null link.
xCTinyNodeRbTreeNodeBase* Leftmost(xCTinyNodeRbTreeNodeBase* node)
{
    while (!node->m_pLeft->m_bNil)
        node = node->m_pLeft;
    return node;
}

xCTinyNodeRbTreeNodeBase* Rightmost(xCTinyNodeRbTreeNodeBase* node)
{
    while (!node->m_pRight->m_bNil)
        node = node->m_pRight;
    return node;
}

} // namespace

// ---------------------------------------------------------------------------
// List

void xCTinyNodeListBase::AddFirst(xCTinyNodeBase& node)
{
    // The node must be in no list: its link is overwritten, which would cut the chain of a list
    // that still held it.
    node.m_pNext = m_pFirst;
    m_pFirst = &node;
}

// The node must be in this list, because the walk has no test for the end of the chain. TryRemove
// is the variant for a node that may be elsewhere.
void xCTinyNodeListBase::Remove(xCTinyNodeBase& node)
{
    // Walking the links rather than the nodes lets the first node be unlinked like the others. The
    // cost grows with the node's position.
    xCTinyNodeBase** ppLink = &m_pFirst;
    while (*ppLink != &node)
        ppLink = &(*ppLink)->m_pNext;
    *ppLink = node.m_pNext;
    // Null already means "last in the chain", so being in no list needs a marker of its own.
    node.m_pNext = xCTinyNodeBase::_GetNotInList();
}

bool xCTinyNodeListBase::TryRemove(xCTinyNodeBase& node)
{
    // This spares the walk for a node in no list. A node of another list passes the test, is not
    // found below and stays unchanged.
    if (!node.IsInList())
        return false;
    for (xCTinyNodeBase** ppLink = &m_pFirst; *ppLink; ppLink = &(*ppLink)->m_pNext)
    {
        if (*ppLink != &node)
            continue;
        *ppLink = node.m_pNext;
        node.m_pNext = xCTinyNodeBase::_GetNotInList();
        return true;
    }
    return false;
}

void xCTinyNodeListBase::RemoveAll()
{
    while (xCTinyNodeBase* const pNode = m_pFirst)
    {
        // The successor is read before the marker overwrites the link that leads to it.
        m_pFirst = pNode->m_pNext;
        pNode->m_pNext = xCTinyNodeBase::_GetNotInList();
    }
}

// The list must not be empty, since the first node is dereferenced without a test. The whole chain
// is walked, as no pointer to the last node is kept.
xCTinyNodeBase* xCTinyNodeListBase::RemoveLast()
{
    xCTinyNodeBase** ppLink = &m_pFirst;
    while ((*ppLink)->m_pNext)
        ppLink = &(*ppLink)->m_pNext;
    xCTinyNodeBase* pLast = *ppLink;
    *ppLink = nullptr;
    pLast->m_pNext = xCTinyNodeBase::_GetNotInList();
    return pLast;
}

// Puts this whole chain, in its order, in front of the nodes of other and leaves this list empty.
// A, B moved to C, D gives A, B, C, D. The other list must be a different one.
void xCTinyNodeListBase::TransferToFirst(xCTinyNodeListBase& other)
{
    if (!m_pFirst)
        return;
    xCTinyNodeBase* pLast = m_pFirst;
    while (pLast->m_pNext)
        pLast = pLast->m_pNext;
    pLast->m_pNext = other.m_pFirst;
    other.m_pFirst = m_pFirst;
    m_pFirst = nullptr;
}

void xCTinyNodeListBase::TransferToLast(xCTinyNodeListBase& other)
{
    if (!m_pFirst)
        return;
    // The walk stops at the null link that ends the other chain, which is its first pointer when
    // that list is empty, so both cases append alike.
    xCTinyNodeBase** ppLink = &other.m_pFirst;
    while (*ppLink)
        ppLink = &(*ppLink)->m_pNext;
    *ppLink = m_pFirst;
    m_pFirst = nullptr;
}

// Relinks the nodes by rising address, or falling when descending is set. No node is moved or
// copied, so pointers to them stay good.
void xCTinyNodeListBase::SortMlc(bool descending)
{
    m_pFirst = SortByAddress(m_pFirst, descending);
}

// ---------------------------------------------------------------------------
// Tree nodes

xCTinyNodeRbTreeNodeBase* xCTinyNodeRbTreeNodeBase::_GetNext() const
{
    // The in-order successor is the smallest node of the right subtree. Without one it is the
    // nearest ancestor that has this node in its left subtree.
    if (!m_pRight->m_bNil)
        return Leftmost(m_pRight);
    xCTinyNodeRbTreeNodeBase const* pNode = this;
    xCTinyNodeRbTreeNodeBase* pParent = m_pParent;
    // Climbs while coming from a right child. From the last node of the tree the climb ends at the
    // header, which is then returned.
    while (!pParent->m_bNil && pNode == pParent->m_pRight)
    {
        pNode = pParent;
        pParent = pParent->m_pParent;
    }
    return pParent;
}

// Mirror of _GetNext: the largest node of the left subtree, else the nearest ancestor reached from
// its right side. From the first node it returns the header.
xCTinyNodeRbTreeNodeBase* xCTinyNodeRbTreeNodeBase::_GetPrev() const
{
    if (!m_pLeft->m_bNil)
        return Rightmost(m_pLeft);
    xCTinyNodeRbTreeNodeBase const* pNode = this;
    xCTinyNodeRbTreeNodeBase* pParent = m_pParent;
    while (!pParent->m_bNil && pNode == pParent->m_pLeft)
    {
        pNode = pParent;
        pParent = pParent->m_pParent;
    }
    return pParent;
}

// Visits the whole subtree, so the cost is linear in its size; the recursion goes only as deep as
// the tree is high.
unsigned xCTinyNodeRbTreeNodeBase::_CountNodes() const
{
    if (m_bNil)
        return 0;
    return 1 + m_pLeft->_CountNodes() + m_pRight->_CountNodes();
}

// ---------------------------------------------------------------------------
// Tree

xCTinyNodeRbTreeBase::xCTinyNodeRbTreeBase()
{
    // The header is the shared nil node: it stands for each missing child and for the parent of
    // the root. In an empty tree its links lead back to itself.
    m_oHeader.m_bNil = true;
    m_oHeader.m_uColor = xCNode::c_uBlack;
    m_oHeader.m_pLeft = &m_oHeader;
    m_oHeader.m_pRight = &m_oHeader;
    m_oHeader.m_pParent = &m_oHeader;
}

// The caller supplies the parent and side, which must be a free place that fits the key order,
// since nothing is compared here. In an empty tree the insertion is not read.
void xCTinyNodeRbTreeBase::_Insert(xCNode& node, _xCInsertionBase const& insertion)
{
    node.m_bNil = false;
    // A red node leaves the number of black nodes on each path unchanged, so only a red parent can
    // need repair.
    node.m_uColor = xCNode::c_uRed;
    node.m_pLeft = &m_oHeader;
    node.m_pRight = &m_oHeader;

    if (IsEmpty())
    {
        node.m_pParent = &m_oHeader;
        _Root() = &node;
        _Leftmost() = &node;
        _Rightmost() = &node;
    }
    else
    {
        xCNode* pParent = insertion.m_pParent;
        node.m_pParent = pParent;
        if (insertion.m_bLeft)
        {
            pParent->m_pLeft = &node;
            // Only a left child of the first node can become the new first node; the same holds
            // for the last node on the right.
            if (pParent == _Leftmost())
                _Leftmost() = &node;
        }
        else
        {
            pParent->m_pRight = &node;
            if (pParent == _Rightmost())
                _Rightmost() = &node;
        }
    }
    _RepairAfterInsert(&node);
}

void xCTinyNodeRbTreeBase::_RepairAfterInsert(xCNode* node)
{
    while (node != _Root() && node->m_pParent->m_uColor == xCNode::c_uRed)
    {
        // A red parent is never the root, so the grandparent is a real node.
        xCNode* pParent = node->m_pParent;
        xCNode* pGrand = pParent->m_pParent;
        bool const bParentLeft = pParent == pGrand->m_pLeft;
        xCNode* pUncle = bParentLeft ? pGrand->m_pRight : pGrand->m_pLeft;
        // Red uncle: parent and uncle turn black and the grandparent red, which keeps the black
        // counts but may clash further up. Adding 40 to black 20 with red 10 and 30 blackens 10
        // and 30 and moves on to 20.
        if (!IsBlack(pUncle))
        {
            pParent->m_uColor = xCNode::c_uBlack;
            pUncle->m_uColor = xCNode::c_uBlack;
            pGrand->m_uColor = xCNode::c_uRed;
            node = pGrand;
            continue;
        }
        if (bParentLeft)
        {
            // An inner node is first rotated outwards, since one rotation at the grandparent would
            // not fix it. With 10, 30, 20 inserted in turn, 20 rises above 30, then above 10.
            if (node == pParent->m_pRight)
            {
                node = pParent;
                _RotateLeft(*node);
                pParent = node->m_pParent;
            }
            // The parent becomes the black top of this subtree with two red children, so the loop
            // ends after the rotation.
            pParent->m_uColor = xCNode::c_uBlack;
            pGrand->m_uColor = xCNode::c_uRed;
            _RotateRight(*pGrand);
        }
        else
        {
            if (node == pParent->m_pLeft)
            {
                node = pParent;
                _RotateRight(*node);
                pParent = node->m_pParent;
            }
            pParent->m_uColor = xCNode::c_uBlack;
            pGrand->m_uColor = xCNode::c_uRed;
            _RotateLeft(*pGrand);
        }
    }
    // The recolouring may have reddened the root. Blackening it adds one black node to every path
    // alike.
    _Root()->m_uColor = xCNode::c_uBlack;
}

void xCTinyNodeRbTreeBase::_Remove(xCNode& node)
{
    xCNode* const pNode = &node;
    // pChild takes the place that a node leaves; it may be the header.
    xCNode* pChild;
    // Kept apart because pChild may be the header, whose parent link belongs to the tree and must
    // not be overwritten.
    xCNode* pChildParent;
    xCNode* pSuccessor = nullptr;
    if (pNode->m_pLeft->m_bNil)
        pChild = pNode->m_pRight;
    else if (pNode->m_pRight->m_bNil)
        pChild = pNode->m_pLeft;
    else
    {
        // With two children, the next node in order replaces the removed one. It has no left
        // child, so its right child can fill its place.
        pSuccessor = Leftmost(pNode->m_pRight);
        pChild = pSuccessor->m_pRight;
    }

    // The link that leads to the node, bound before any relinking. The root is tested first
    // because its parent is the header, whose left and right links hold the first and last nodes.
    xCNode*& rLink = pNode == _Root()                       ? _Root()
                     : pNode == pNode->m_pParent->m_pLeft ? pNode->m_pParent->m_pLeft
                                                           : pNode->m_pParent->m_pRight;
    xUInt8 uLeavingColor;
    if (pSuccessor)
    {
        // The successor leaves its own place and takes the node's, with its colour.
        pNode->m_pLeft->m_pParent = pSuccessor;
        pSuccessor->m_pLeft = pNode->m_pLeft;
        // A successor deeper in the right subtree is a left child, so its own right child moves up
        // into that left link. A direct right child keeps its right subtree.
        if (pSuccessor != pNode->m_pRight)
        {
            pChildParent = pSuccessor->m_pParent;
            if (!pChild->m_bNil)
                pChild->m_pParent = pChildParent;
            pChildParent->m_pLeft = pChild;
            pSuccessor->m_pRight = pNode->m_pRight;
            pNode->m_pRight->m_pParent = pSuccessor;
        }
        else
        {
            pChildParent = pSuccessor;
        }
        rLink = pSuccessor;
        pSuccessor->m_pParent = pNode->m_pParent;
        // The colour lost is that of the successor's old place, since the node's place keeps its
        // colour. A node with two children is neither first nor last, so those links stay.
        uLeavingColor = pSuccessor->m_uColor;
        pSuccessor->m_uColor = pNode->m_uColor;
    }
    else
    {
        pChildParent = pNode->m_pParent;
        if (!pChild->m_bNil)
            pChild->m_pParent = pChildParent;
        rLink = pChild;
        // The first node has no left child, so the next one is in its right subtree or is its
        // parent. For the only node that parent is the header, which restores the empty state.
        if (_Leftmost() == pNode)
            _Leftmost() = pNode->m_pRight->m_bNil ? pChildParent : Leftmost(pChild);
        if (_Rightmost() == pNode)
            _Rightmost() = pNode->m_pLeft->m_bNil ? pChildParent : Rightmost(pChild);
        uLeavingColor = pNode->m_uColor;
    }

    // Losing a red node changes no black count, so nothing needs repair.
    if (uLeavingColor == xCNode::c_uBlack)
        _RepairAfterRemove(pChild, pChildParent);

    // With its links gone the node can no longer be stepped from, so a walk must fetch the
    // neighbour before removing it.
    pNode->m_pLeft = nullptr;
    pNode->m_pRight = nullptr;
    pNode->m_pParent = nullptr;
}

// A black node left the path through node: it counts one black short until
// it is recoloured or a rotation lends it a black node.
void xCTinyNodeRbTreeBase::_RepairAfterRemove(xCNode* node, xCNode* parent)
{
    while (node != _Root() && IsBlack(node))
    {
        // Comparing works even when node is the header: the other side has at least one more black
        // node, so the sibling is real and only one link can match.
        if (node == parent->m_pLeft)
        {
            xCNode* pSibling = parent->m_pRight;
            // A red sibling is rotated above the parent, which gives node a black sibling for the
            // cases below.
            if (!IsBlack(pSibling))
            {
                pSibling->m_uColor = xCNode::c_uBlack;
                parent->m_uColor = xCNode::c_uRed;
                _RotateLeft(*parent);
                pSibling = parent->m_pRight;
            }
            if (IsBlack(pSibling->m_pLeft) && IsBlack(pSibling->m_pRight))
            {
                // Reddening the sibling makes both sides equally short, so the shortage passes to
                // the parent. If that is red, the loop ends and blackening it settles the count.
                pSibling->m_uColor = xCNode::c_uRed;
                node = parent;
                parent = parent->m_pParent;
                continue;
            }
            // Only the near nephew is red: rotating it above the sibling puts a red node on the
            // far side, as the last step requires.
            if (IsBlack(pSibling->m_pRight))
            {
                pSibling->m_pLeft->m_uColor = xCNode::c_uBlack;
                pSibling->m_uColor = xCNode::c_uRed;
                _RotateRight(*pSibling);
                pSibling = parent->m_pRight;
            }
            // The final rotation adds a black node on the short side. Removing 10 from black 20
            // with black 10 and 30 and red 40 under 30 leaves 30 on top of black 20 and 40.
            pSibling->m_uColor = parent->m_uColor;
            parent->m_uColor = xCNode::c_uBlack;
            pSibling->m_pRight->m_uColor = xCNode::c_uBlack;
            _RotateLeft(*parent);
        }
        else
        {
            // The same cases mirrored, with the left nephew as the far one.
            xCNode* pSibling = parent->m_pLeft;
            if (!IsBlack(pSibling))
            {
                pSibling->m_uColor = xCNode::c_uBlack;
                parent->m_uColor = xCNode::c_uRed;
                _RotateRight(*parent);
                pSibling = parent->m_pLeft;
            }
            if (IsBlack(pSibling->m_pLeft) && IsBlack(pSibling->m_pRight))
            {
                pSibling->m_uColor = xCNode::c_uRed;
                node = parent;
                parent = parent->m_pParent;
                continue;
            }
            if (IsBlack(pSibling->m_pLeft))
            {
                pSibling->m_pRight->m_uColor = xCNode::c_uBlack;
                pSibling->m_uColor = xCNode::c_uRed;
                _RotateLeft(*pSibling);
                pSibling = parent->m_pLeft;
            }
            pSibling->m_uColor = parent->m_uColor;
            parent->m_uColor = xCNode::c_uBlack;
            pSibling->m_pLeft->m_uColor = xCNode::c_uBlack;
            _RotateRight(*parent);
        }
        break;
    }
    // A red node that took the place, or that the shortage reached, absorbs it by turning black.
    // The header is left alone.
    if (!node->m_bNil)
        node->m_uColor = xCNode::c_uBlack;
}

// Raises the right child, which must be a real node, above this one and keeps the order: 10 with
// right child 20 and 15 below it becomes 20 over 10, with 15 on the right of 10. Colours are left
// to the caller.
void xCTinyNodeRbTreeBase::_RotateLeft(xCNode& node)
{
    xCNode* pPivot = node.m_pRight;
    node.m_pRight = pPivot->m_pLeft;
    if (!pPivot->m_pLeft->m_bNil)
        pPivot->m_pLeft->m_pParent = &node;
    pPivot->m_pParent = node.m_pParent;
    // The root is tested first because the left and right links of its parent, the header, are not
    // child links.
    if (&node == _Root())
        _Root() = pPivot;
    else if (&node == node.m_pParent->m_pLeft)
        node.m_pParent->m_pLeft = pPivot;
    else
        node.m_pParent->m_pRight = pPivot;
    pPivot->m_pLeft = &node;
    // Set last, because the steps above still need the old parent.
    node.m_pParent = pPivot;
}

// Mirror of _RotateLeft: the left child, which must be a real node, rises, and its right subtree
// becomes the left one of this node.
void xCTinyNodeRbTreeBase::_RotateRight(xCNode& node)
{
    xCNode* pPivot = node.m_pLeft;
    node.m_pLeft = pPivot->m_pRight;
    if (!pPivot->m_pRight->m_bNil)
        pPivot->m_pRight->m_pParent = &node;
    pPivot->m_pParent = node.m_pParent;
    if (&node == _Root())
        _Root() = pPivot;
    else if (&node == node.m_pParent->m_pRight)
        node.m_pParent->m_pRight = pPivot;
    else
        node.m_pParent->m_pLeft = pPivot;
    pPivot->m_pRight = &node;
    node.m_pParent = pPivot;
}

xCTinyNodeRbTreeBase::xCNode* xCTinyNodeRbTreeBase::_GetNext(xCNode const& node) const
{
    // The header's right link holds the last node, so the end is known without climbing to the
    // root.
    if (&node == m_oHeader.m_pRight)
        return _GetEnd();
    return node._GetNext();
}

xCTinyNodeRbTreeBase::xCNode* xCTinyNodeRbTreeBase::_GetPrev(xCNode const& node) const
{
    // Before the first node the result is null, where the node's own _GetPrev would return the
    // header.
    if (&node == m_oHeader.m_pLeft)
        return nullptr;
    return node._GetPrev();
}
