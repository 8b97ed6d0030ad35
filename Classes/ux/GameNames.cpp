#include "Classes/ux/GameNames.h"

namespace quorvel {

// clang-format off
const std::array<std::string_view, 200> game_name = std::to_array<std::string_view>({
    "Ada", "Abel", "Aiko", "Alba", "Amara", "Anders", "Anouk", "Arlo", "Asha", "Ayla",
    "Basil", "Bea", "Benji", "Bianca", "Birk", "Bo", "Bodhi", "Bram", "Briar", "Bruno",
    "Caleb", "Calla", "Camille", "Carys", "Cato", "Celeste", "Chidi", "Clover", "Cora", "Cyrus",
    "Dahlia", "Dara", "Dario", "Deniz", "Dev", "Dilys", "Dinah", "Dorian", "Dot", "Duncan",
    "Eamon", "Ebba", "Edie", "Efe", "Elio", "Elsa", "Emeka", "Enzo", "Esme", "Ezra",
    "Fabian", "Farah", "Faye", "Felix", "Fern", "Finn", "Fleur", "Flora", "Franco", "Freya",
    "Gaia", "Gareth", "Gemma", "Gil", "Ginger", "Goran", "Greta", "Gus", "Gwen", "Hana",
    "Harvey", "Hazel", "Hector", "Heidi", "Hiro", "Holly", "Hugo", "Ida", "Idris", "Ilse",
    "Imani", "Ines", "Ira", "Isak", "Ivy", "Jade", "Jamal", "Jasper", "Jean-Luc", "Jin",
    "Jo", "Jonas", "Juno", "Kai", "Kamala", "Karim", "Keira", "Kenji", "Kit", "Kofi",
    "Lars", "Laurel", "Leila", "Lennox", "Li Wei", "Lina", "Lorcan", "Lotte", "Luca", "Mabel",
    "Malik", "Marisol", "Mary Jo", "Mateo", "Maeve", "Mika", "Milo", "Mirren", "Nadia", "Nell",
    "Nico", "Nia", "Nils", "Noor", "Nuno", "Oakley", "Odile", "Olive", "Omar", "Oona",
    "Orla", "Oscar", "Otto", "Pablo", "Paloma", "Pearl", "Petra", "Pia", "Pip", "Poppy",
    "Priya", "Quentin", "Quinn", "Rafa", "Ravi", "Remy", "Rhea", "Robin", "Rosa", "Rowan",
    "Rufus", "Sade", "Saffron", "Sami", "Sanne", "Selim", "Sol", "Soren", "Suki", "Tam",
    "Tariq", "Tess", "Thandi", "Theo", "Tilda", "Tomas", "Tove", "Ugo", "Ulla", "Uma",
    "Uri", "Vera", "Vida", "Viggo", "Vik", "Violet", "Wanda", "Wendell", "Willa", "Wren",
    "Xavi", "Ximena", "Yara", "Yasmin", "Yuki", "Yusuf", "Zadie", "Zane", "Zara", "Zeke",
    "Zoe", "Zoltan", "Anne-Mie", "Cherry", "Damson", "Mango", "Peaches", "Pippin", "Quince", "Sloe",
});
// clang-format on

}  // namespace quorvel
