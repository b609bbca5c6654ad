<?php
/*
 * Plugin Name: Zarvel Opt-in Form Widget
 * Description: A sidebar widget that shows a saved opt-in form.
 * Version: 1.0
 * Requires PHP: 7.0
 * License: GPLv2 or later
 */

defined('ABSPATH') || exit;
require_once __DIR__ . '/zarvel.php';

class Zarvel_Widget extends WP_Widget
{
    public function __construct()
    {
        parent::__construct('zarvel_widget', 'Zarvel Opt-in Form',
            array('description' => 'Shows a saved opt-in form.'));
    }

    // The form is printed as saved: its HTML and script are the page's, never run here.
    public function widget($args, $instance)
    {
        $form = zarvel_saved_form(isset($instance['form']) ? $instance['form'] : 'Form1');
        if ($form === '') {
            return;
        }
        echo $args['before_widget'];
        if (!empty($instance['title'])) {
            echo $args['before_title'] . esc_html($instance['title']) . $args['after_title'];
        }
        echo $form;
        echo $args['after_widget'];
    }

    public function form($instance)
    {
        $title = isset($instance['title']) ? $instance['title'] : '';
        $form = isset($instance['form']) ? $instance['form'] : 'Form1';
        foreach (array('title' => array('Title:', $title), 'form' => array('Form name:', $form)) as $key => $field) {
            printf('<p><label for="%1$s">%2$s</label> <input class="widefat" id="%1$s" name="%3$s" type="text" value="%4$s"></p>',
                esc_attr($this->get_field_id($key)), esc_html($field[0]),
                esc_attr($this->get_field_name($key)), esc_attr($field[1]));
        }
        return '';
    }

    public function update($new_instance, $old_instance)
    {
        return array(
            'title' => sanitize_text_field(isset($new_instance['title']) ? $new_instance['title'] : ''),
            'form' => sanitize_text_field(isset($new_instance['form']) ? $new_instance['form'] : 'Form1'),
        );
    }
}

function zarvel_register_widget()
{
    register_widget('Zarvel_Widget');
}
add_action('widgets_init', 'zarvel_register_widget');
