// The skirmish map "Gue" of the sample game: a river across it from north to south that ground
// troops cross only at its fords, the entries of both sides clear of the water.
#include <filesystem>
#include <queue>
#include <vector>

#include "world/scene_fixture.h"
#include "world/univers.h"

namespace {

namespace fs = std::filesystem;

class Gue : public Scene {
  protected:
    void AvantChargement() override {
        fs::create_directories(arbre.Racine() / "Skirmish");
        fs::copy_file(fs::path(MORVANE_JEU_DIR) / "Skirmish" / "Gue.mv", arbre.Racine() / "Skirmish" / "Gue.mv",
                      fs::copy_options::overwrite_existing);
        // Loaded here as a battle level, with the skirmish's conditions beside it.
        arbre.Ecrire("Skirmish/Gue.VBat", arbre.Lire("Skirmish/Escarmouche.VBat"));
    }
    static bool Eau(int x, int y) { return GrilleMatieres[static_cast<size_t>(y * 128 + x)] == 'E'; }
    // Whether the east edge is reached from the west one on dry cells, the rows `fermees` barred.
    static bool Traversee(const std::vector<bool>& fermees) {
        std::vector<bool> vu(128 * 128, false);
        std::queue<std::pair<int, int>> file;
        for (int y = 0; y < 128; ++y)
            if (!Eau(0, y) && !fermees[static_cast<size_t>(y)]) file.push({0, y});
        while (!file.empty()) {
            const auto [x, y] = file.front();
            file.pop();
            if (x < 0 || y < 0 || x > 127 || y > 127 || Eau(x, y) || fermees[static_cast<size_t>(y)]) continue;
            if (vu[static_cast<size_t>(y * 128 + x)]) continue;
            vu[static_cast<size_t>(y * 128 + x)] = true;
            if (x == 127) return true;
            for (auto [dx, dy] : {std::pair{1, 0}, std::pair{-1, 0}, std::pair{0, 1}, std::pair{0, -1}}) file.push({x + dx, y + dy});
        }
        return false;
    }
};

}  // namespace

TEST_F(Gue, UneRiviereQueSeulsSesGuesFontTraverser) {
    ASSERT_TRUE(Creer("..\\Skirmish\\Gue.mv")) << Rapport();
    EXPECT_EQ(EauPresente, 1);
    // The rows where no water runs: the fords, one to three runs of rows, one at the centre.
    std::vector<bool> gues(128, true);
    for (int y = 0; y < 128; ++y)
        for (int x = 0; x < 128; ++x)
            if (Eau(x, y)) gues[static_cast<size_t>(y)] = false;
    int nombre = 0;
    for (int y = 0; y < 128; ++y)
        if (gues[static_cast<size_t>(y)] && (y == 0 || !gues[static_cast<size_t>(y - 1)])) ++nombre;
    EXPECT_GE(nombre, 1);
    EXPECT_LE(nombre, 3);
    EXPECT_TRUE(gues[64]);
    EXPECT_FALSE(gues[0]);
    EXPECT_FALSE(gues[127]);
    // Across by the fords; with them barred, no way over.
    EXPECT_TRUE(Traversee(std::vector<bool>(128, false)));
    EXPECT_FALSE(Traversee(gues));
    // The sides' entries (west, east, the centre and the corners) stand on dry ground.
    for (auto [x, y] : {std::pair{0, 64}, std::pair{127, 64}, std::pair{64, 64}, std::pair{0, 0}, std::pair{127, 127}})
        EXPECT_FALSE(Eau(x, y)) << x << " " << y;
    Region__Quitte();
}
