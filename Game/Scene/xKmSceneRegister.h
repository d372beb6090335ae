// The game scene's registers: intrusive doubly linked lists in which each
// element keeps its neighbours and the list it is in, so it leaves that
// list whatever changed since it joined. New elements go to the front and
// every walk starts there: the most recently registered is met first.
#pragma once

template <class T>
class xCTKmSceneList;

// An element's place; T derives from xCTKmSceneLink<T>.
template <class T>
class xCTKmSceneLink
{
public:
    xCTKmSceneLink() = default;
    // A copy is in no list.
    xCTKmSceneLink(xCTKmSceneLink const&) {}
    xCTKmSceneLink& operator=(xCTKmSceneLink const&) { return *this; }
    // An element destroyed while registered leaves its list.
    ~xCTKmSceneLink()
    {
        if (m_pList)
            m_pList->_RemoveLink(*this);
    }

    bool IsInSceneList() const { return m_pList != nullptr; }
    xCTKmSceneList<T> const* GetSceneList() const { return m_pList; }
    T* GetNextInScene() const { return m_pNext; }

private:
    T* m_pNext = nullptr;
    T* m_pPrev = nullptr;
    xCTKmSceneList<T>* m_pList = nullptr;

    friend class xCTKmSceneList<T>;
};

template <class T>
class xCTKmSceneList
{
public:
    xCTKmSceneList() = default;
    xCTKmSceneList(xCTKmSceneList const&) = delete;
    xCTKmSceneList& operator=(xCTKmSceneList const&) = delete;
    ~xCTKmSceneList() { Clear(); }

    // At the front; an element in another list (or this one) leaves it first.
    void PushFront(T& element)
    {
        xCTKmSceneLink<T>& rLink = element;
        if (rLink.m_pList)
            rLink.m_pList->Remove(element);
        rLink.m_pNext = m_pFirst;
        rLink.m_pPrev = nullptr;
        if (m_pFirst)
            static_cast<xCTKmSceneLink<T>&>(*m_pFirst).m_pPrev = &element;
        else
            m_pLast = &element;
        m_pFirst = &element;
        rLink.m_pList = this;
        ++m_uCount;
        ++m_uChanges;
    }
    // False, with nothing changed, for an element of another list or of none.
    bool Remove(T& element) { return _RemoveLink(element); }
    // Works on the place alone, so an element being destroyed can leave.
    bool _RemoveLink(xCTKmSceneLink<T>& link)
    {
        if (link.m_pList != this)
            return false;
        if (link.m_pPrev)
            static_cast<xCTKmSceneLink<T>&>(*link.m_pPrev).m_pNext = link.m_pNext;
        else
            m_pFirst = link.m_pNext;
        if (link.m_pNext)
            static_cast<xCTKmSceneLink<T>&>(*link.m_pNext).m_pPrev = link.m_pPrev;
        else
            m_pLast = link.m_pPrev;
        link.m_pNext = link.m_pPrev = nullptr;
        link.m_pList = nullptr;
        --m_uCount;
        ++m_uChanges;
        return true;
    }
    void Clear()
    {
        while (m_pFirst)
            Remove(*m_pFirst);
    }
    bool Contains(T const& element) const { return static_cast<xCTKmSceneLink<T> const&>(element).m_pList == this; }

    unsigned GetCount() const { return m_uCount; }
    bool IsEmpty() const { return m_uCount == 0; }
    T* GetFirst() const { return m_pFirst; }
    T* GetLast() const { return m_pLast; }
    // Grows whenever an element joins or leaves (destroyed ones too), so
    // what is gathered from the list can tell it is out of date.
    unsigned GetChangeCount() const { return m_uChanges; }

    // From the front.
    template <class F>
    void ForEach(F&& function) const
    {
        for (T* pElement = m_pFirst; pElement;)
        {
            T* const pNext = static_cast<xCTKmSceneLink<T> const&>(*pElement).m_pNext;
            function(*pElement);
            pElement = pNext;
        }
    }

private:
    unsigned m_uCount = 0;
    unsigned m_uChanges = 0;
    T* m_pFirst = nullptr;
    T* m_pLast = nullptr;
};
