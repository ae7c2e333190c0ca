// Random sources for tests: scripted answers, or a seeded generator, and a
// record of every call.
#pragma once

#include "game/RandomSource.h"

#include <deque>
#include <random>
#include <vector>

// Answers from a script (0 once it runs out) and records each n asked for.
class ScriptedRandomSource : public RandomSource
{
public:
    explicit ScriptedRandomSource(std::vector<int> answers = {})
        : m_answers(answers.begin(), answers.end())
    {
    }

    int RandomInt(int n) override
    {
        calls.push_back(n);
        if (m_answers.empty())
            return 0;
        const int answer = m_answers.front();
        m_answers.pop_front();
        return answer;
    }

    std::vector<int> calls;

private:
    std::deque<int> m_answers;
};

// Uniform answers in 0 .. n - 1 from a fixed seed.
class SeededRandomSource : public RandomSource
{
public:
    explicit SeededRandomSource(unsigned seed)
        : m_engine(seed)
    {
    }

    int RandomInt(int n) override
    {
        calls.push_back(n);
        return std::uniform_int_distribution<int>(0, n - 1)(m_engine);
    }

    std::vector<int> calls;

private:
    std::mt19937 m_engine;
};
